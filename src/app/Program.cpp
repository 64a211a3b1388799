#include "app/Program.h"

#include "app/frmLoadVersion.h"
#include "mainwindow/frmMain.h"

#include <QTabBar>
#include "bible/TextUtil.h"

#include <QCoreApplication>

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine parsed;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--home") && i + 1 < arguments.size())
            parsed.Home = arguments.at(++i);
        else
            rest.append(arguments.at(i));
    }
    parsed.Version = rest.join(QLatin1Char(' '));
    return parsed;
}

Program::Program(QString programFolder) : m_folder(std::move(programFolder)), m_messages(QStringLiteral("Quorvane Bible"))
{
    while (m_folder.size() > 1 && (m_folder.endsWith(QLatin1Char('/')) || m_folder.endsWith(QLatin1Char('\\'))))
        m_folder.chop(1);
    m_ini.SetReporter(this); // window.ini failures reach the user once per run
}

Program::~Program() = default;

QString Program::Path(const QString& name) const
{
    return JoinPath(m_folder, name, QStringLiteral("/"));
}

void Program::SetAutomaticDialogs(bool automatic)
{
    m_messages.SetAutomatic(automatic);
    m_choosers.SetAutomatic(automatic);
}

clsBible& Program::Bible()
{
    if (!m_bible)
        m_bible = std::make_unique<clsBible>(this);
    return *m_bible;
}

clsBible& Program::RefBible()
{
    if (!m_refBible)
        m_refBible = std::make_unique<clsBible>(this);
    return *m_refBible;
}

clsBible& Program::CommentaryBible()
{
    if (!m_commentary)
        m_commentary = std::make_unique<clsBible>(this);
    return *m_commentary;
}

clsBible& Program::NotesBible()
{
    if (!m_notes)
        m_notes = std::make_unique<clsBible>(this);
    return *m_notes;
}

frmLoadVersion& Program::LoadVersionWindow()
{
    if (!m_loadVersion)
        m_loadVersion = std::make_unique<frmLoadVersion>(*this);
    return *m_loadVersion;
}

frmMain& Program::MainWindow()
{
    if (!m_main) {
        m_main = std::make_unique<frmMain>(*this);
        m_main->Form_Load();
    }
    return *m_main;
}

PassageHost& Program::MainWindowHost()
{
    return MainWindow();
}

void Program::ConnectWindows()
{
    LoadVersionWindow().OnVersionLoaded = [this](const QString& folder) {
        // The caption of the passage tab comes first: the start-up reads it.
        if (m_main)
            m_main->SSTab1Tabs->setTabText(0, folder);
        frmMain& main = MainWindow();
        main.SSTab1Tabs->setTabText(0, folder);
        main.show();
    };
}

bool Program::StartUp()
{
    frmLoadVersion& chooser = LoadVersionWindow();
    if (!chooser.Form_Load())
        return false;
    if (!chooser.VersionLoaded() && !m_ended)
        chooser.show();
    return true;
}

void Program::EndProgram()
{
    m_ended = true;
    if (OnEnd)
        OnEnd();
}

void Program::ShowMessage(const QString& text)
{
    m_messages.Show(nullptr, text, MsgBox::Icon::None, MsgBox::Buttons::Ok);
}
