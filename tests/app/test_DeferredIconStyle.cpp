// The application's style reads the extension buttons' icons only when they
// are drawn, and then the base style's own pictures; every other icon comes
// from the base style at once.
#include "app/DeferredIconStyle.h"

#include "GuiTestSupport.h"

#include <QCommonStyle>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Counts the icons asked of it.
class CountingStyle : public QCommonStyle {
public:
    mutable int Asked = 0;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        ++Asked;
        return QCommonStyle::standardIcon(which, option, widget);
    }
};

TEST(DeferredIconStyle, ReadsTheExtensionIconsWhenFirstDrawn)
{
    const struct {
        QStyle::StandardPixmap Which;
        int AskedAtOnce;
    } cases[] = {
        {QStyle::SP_ToolBarHorizontalExtensionButton, 0},
        {QStyle::SP_ToolBarVerticalExtensionButton, 0},
        {QStyle::SP_DialogOkButton, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Which));
        auto* base = new CountingStyle;
        const DeferredIconStyle style(base);
        const QIcon icon = style.standardIcon(c.Which);
        EXPECT_EQ(base->Asked, c.AskedAtOnce);
        EXPECT_FALSE(icon.isNull());
        const QImage drawn = icon.pixmap(QSize(16, 16)).toImage();
        icon.pixmap(QSize(32, 32));
        EXPECT_EQ(base->Asked, 1); // read once
        EXPECT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, base->QCommonStyle::standardIcon(c.Which).pixmap(QSize(16, 16)).toImage());
    }
}

} // namespace
