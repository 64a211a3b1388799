#pragma once

#include <QProxyStyle>

// The application's style, whose icons for the menu bar's and tool bars'
// extension buttons (shown only when their items do not fit) are read when
// first drawn or measured: reading one at start, as the menu bar does when
// it is made, loads every image format plugin Qt has. Every other icon and
// drawing is the base style's.
class DeferredIconStyle : public QProxyStyle {
public:
    // Over `base` (owned), or the platform's default style when null.
    explicit DeferredIconStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
