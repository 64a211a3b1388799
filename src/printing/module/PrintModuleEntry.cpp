// The printing module's entry point: the print dialog behind the program's
// PrintModule interface.
#include "printing/gui/PrintModule.h"
#include "printing/module/frmPrint.h"

namespace {

class PrintDialogs final : public PrintModule {
public:
    QDialog* NewPrintDialog(MsgBox& messages, ChooserAnswers* choosers, QString& currentPrinter,
                            const PrintSource& source) const override
    {
        auto* dialog = new frmPrint(messages, choosers, currentPrinter, source);
        dialog->Form_Load();
        return dialog;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT const PrintModule* quorvane_print_module(int version)
{
    static const PrintDialogs dialogs;
    return version == PrintModuleVersion ? &dialogs : nullptr;
}
