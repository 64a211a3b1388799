#pragma once

#include <QString>
#include <QStringList>

class ChooserAnswers;
class MsgBox;
class QDialog;
class QWidget;
class RichTextBox;

// What the print dialog prints, from the main window.
struct PrintSource {
    QWidget* Owner = nullptr;       // the main window
    QString Title;                  // the caption of its title line
    RichTextBox* Passage = nullptr; // its passage box
};

// Printing (the print dialog over Qt PrintSupport, and CUPS beneath it) is a
// module of its own, libquorvane-printing.so, loaded when the user first
// prints: the program starts without loading those libraries. The module
// finds the program's own classes (the message boxes, the rich text box) in
// the program, which exports them.
class PrintModule {
public:
    PrintModule() = default;
    PrintModule(const PrintModule&) = delete;
    PrintModule& operator=(const PrintModule&) = delete;
    virtual ~PrintModule() = default;

    // A print dialog over `source`, loaded (its printers listed), not shown
    // yet; its parent is `source.Owner`. `currentPrinter` is the program's
    // current printer for the run (empty for the system's default).
    virtual QDialog* NewPrintDialog(MsgBox& messages, ChooserAnswers* choosers, QString& currentPrinter,
                                    const PrintSource& source) const = 0;

    // The module, loaded on the first call from the first of Places() that
    // holds it; the same module afterwards. Null when it cannot be loaded,
    // with the reason in `problem`.
    static const PrintModule* Load(QString& problem);
    // The module from the first of `places` that holds a file, loaded now
    // (or found loaded); null with the reason in `problem`: none holds
    // one, it cannot be loaded, or it is not this version's module.
    static const PrintModule* LoadFrom(const QStringList& places, QString& problem);
    // Where the module is looked for: beside the program (the program folder
    // and the build), then ../QUORVANE_MODULE_DIR (an installed program).
    static QStringList Places(const QString& programFolder);
    static QString FileName();
};

// The module's entry point, a function of C linkage that returns its one
// PrintModule; its argument is the interface version the program expects,
// and it returns null for another one.
using PrintModuleEntry = const PrintModule* (*)(int version);
inline constexpr const char* PrintModuleEntryName = "quorvane_print_module";
inline constexpr int PrintModuleVersion = 1;
