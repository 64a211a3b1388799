/*
 * Checks a label that shortens what it draws: one label of fixed width gets a short, a very long
 * and an empty text in turn, and after each its full text, drawn text, hover text and size hints
 * are compared.
 */
#include "platform/gui/ElidedLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(ElidedLabel, DrawsWhatFitsAndKeepsTheWholeText)
{
    ElidedLabel label;
    label.resize(120, 20);
    label.setToolTip("own tip");
    struct Case {
        QString Text;
        bool Cut;
    };
    // The empty text follows the long one on the same label, so a cut or hover text left over from
    // before would fail it.
    const Case cases[] = {
        {"John 3", false},
        {"Faith - " + QString("Rom 1:17, Heb 11:1, ").repeated(300), true},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.left(20).toStdString());
        label.setText(c.Text);
        EXPECT_EQ(label.text(), c.Text);
        if (c.Cut) {
            // cut in the middle: its start and its end show
            EXPECT_TRUE(label.ShownText().contains(QChar(0x2026)));
            EXPECT_TRUE(label.ShownText().startsWith("Faith - "));
            EXPECT_TRUE(label.ShownText().endsWith(", ")) << label.ShownText().toStdString();
            EXPECT_LE(label.fontMetrics().horizontalAdvance(label.ShownText()), 120);
            EXPECT_EQ(label.HoverText(), c.Text);
        } else {
            EXPECT_EQ(label.ShownText(), c.Text);
            EXPECT_EQ(label.HoverText(), "own tip");
        }
        // A long text never asks for more room.
        EXPECT_EQ(label.sizeHint().width(), 0);
        EXPECT_EQ(label.minimumSizeHint().width(), 0);
    }
}

} // namespace
