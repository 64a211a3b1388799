// Loading the printing module: from the first place that holds it, with the
// reason when none does or the file is no module; the module's print dialog
// comes loaded over its source.
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "printing/gui/PrintModule.h"
#include "printing/module/frmPrint.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(PrintModule, LoadsFromTheFirstPlaceThatHoldsItOrSaysWhyNot)
{
    TempFolder dir;
    dir.Write("text/libquorvane-printing.so", "not a library\n");
    const QString missing = dir.Path("missing/libquorvane-printing.so");
    const QString built = PrintModule::Places(QCoreApplication::applicationDirPath()).first();
    struct Case {
        const char* Name;
        QStringList Places;
        bool Loads;
        QString ProblemNames; // a part of the reason, when it does not load
    };
    const Case cases[] = {
        {"nowhere", {missing}, false, missing},
        {"not a library", {dir.Path("text/libquorvane-printing.so"), built}, false, "libquorvane-printing.so"},
        {"the second place", {missing, built}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QString problem = QStringLiteral("left over");
        const PrintModule* module = PrintModule::LoadFrom(c.Places, problem);
        EXPECT_EQ(module != nullptr, c.Loads);
        EXPECT_EQ(problem.isEmpty(), c.Loads) << problem.toStdString();
        EXPECT_TRUE(problem.contains(c.ProblemNames)) << problem.toStdString();
    }
    // the program loads it from beside itself
    QString problem;
    EXPECT_EQ(PrintModule::Load(problem), PrintModule::LoadFrom({built}, problem));
}

TEST(PrintModule, ItsDialogComesLoadedOverItsSource)
{
    QString problem;
    const PrintModule* module = PrintModule::Load(problem);
    ASSERT_NE(module, nullptr) << problem.toStdString();
    QWidget owner;
    RichTextBox passage(&owner);
    passage.SetText(QStringLiteral("16 For God so loved the world"));
    MsgBox messages(QStringLiteral("Quorvane Bible"));
    QString currentPrinter;
    PrintSource source;
    source.Owner = &owner;
    source.Title = QStringLiteral("JOHN 3");
    source.Passage = &passage;
    const std::unique_ptr<QDialog> dialog(module->NewPrintDialog(messages, nullptr, currentPrinter, source));
    auto* print = qobject_cast<frmPrint*>(dialog.get());
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->parentWidget(), &owner);
    EXPECT_EQ(print->txtTitle->text(), "JOHN 3");
    EXPECT_GE(print->cmbPrinters->findText(frmPrint::PdfFileEntry()), 0);
    EXPECT_EQ(currentPrinter, print->cmbPrinters->currentText());
}

} // namespace
