#pragma once

#include <QPoint>
#include <QString>

class clsIni;

// The sections and keys of window.ini, each spelled here once, and the reads
// and writes of what they hold: a switch, a number, a tab, a text (a folder
// name, the search window's books) or a window's place. clsIni compares the
// names without regard to case; the spellings are the ones the file has
// always been written with.
namespace WindowIni {

// The section whose line is "[]", at the top of the file.
inline const QString NamelessSection;
// The translation chooser: its place, the translation to load and the
// autoload switch.
inline const QString LoadSection = QStringLiteral("load");
// The main window: its state, place, size and the two splitters.
inline const QString MainSection = QStringLiteral("main");
// The windows that remember something, one section each.
inline const QString SearchSection = QStringLiteral("search");
inline const QString DictionarySection = QStringLiteral("dictionary");
inline const QString BibleNamesSection = QStringLiteral("biblenames");
inline const QString StrongSection = QStringLiteral("strong");
inline const QString TopicsSection = QStringLiteral("topics");
inline const QString StoriesSection = QStringLiteral("stories");
inline const QString ParablesSection = QStringLiteral("parables");
inline const QString ProphecySection = QStringLiteral("prophecy");
inline const QString VerseOfDaySection = QStringLiteral("verseofday");
inline const QString ImportSwordSection = QStringLiteral("importsword");
inline const QString OrganizeBookmarksSection = QStringLiteral("organizebookmarks");
inline const QString CompareSection = QStringLiteral("compare");
inline const QString HighlightsSection = QStringLiteral("highlights");
inline const QString HelpSection = QStringLiteral("help");

// The names of the keys that stand in several sections.
inline const QString LeftKey = QStringLiteral("left");
inline const QString TopKey = QStringLiteral("top");
inline const QString TabKey = QStringLiteral("tab");

// One key: its section and its name.
struct Key {
    QString Section;
    QString Name;
};

// A number as clsIni::Data reads it (16 bits; -1 when missing).
struct Number {
    Key At;
};
int Read(const clsIni& ini, const Number& key);
bool Write(clsIni& ini, const Number& key, int value);

// A text as clsIni::Text reads it ("" when missing).
struct Text {
    Key At;
};
QString Read(const clsIni& ini, const Text& key);
bool Write(clsIni& ini, const Text& key, const QString& value);

// A switch, written as 1 (on) or 0 (off). Which stored values read as on is
// the key's own rule (a missing key reads -1):
enum class SwitchRule {
    OnUnlessZero,   // anything but 0: a missing key is on
    OnWhenPositive, // above 0: a missing key is off
    OnWhenOne,      // 1 only: a missing key, 2 or a word are off
};
struct Switch {
    Key At;
    SwitchRule Rule;
};
bool Read(const clsIni& ini, const Switch& key);
bool Write(clsIni& ini, const Switch& key, bool on);

// Which of a window's two tabs is shown (TabKey of its section): 1 for the
// second, and 0 for whatever else is stored (a missing key too); a write
// stores 1 for the second tab and 0 for any other index.
struct Tab {
    QString Section;
};
int Read(const clsIni& ini, const Tab& key);
bool Write(clsIni& ini, const Tab& key, int index);

// A window's place: LeftKey and TopKey of its section, in twips (each -1
// when missing). Both are written even when the first write fails.
QPoint ReadPosition(const clsIni& ini, const QString& section);
// True when the section holds a place ("left" or "top"), whatever its value.
bool HasPosition(const clsIni& ini, const QString& section);
bool WritePosition(clsIni& ini, const QString& section, QPoint twips);

// Whether windows are put back where they were.
inline const Switch RememberWindowSetting{{NamelessSection, QStringLiteral("rememberwindowsetting")},
                                          SwitchRule::OnUnlessZero};
// The translation folder opened at start-up, and whether it opens without
// asking.
inline const Text Version{{LoadSection, QStringLiteral("version")}};
inline const Switch AutoLoad{{LoadSection, QStringLiteral("autoload")}, SwitchRule::OnWhenPositive};

// The main window: 0 normal, 1 minimized, 2 maximized; its size in twips;
// the two splitters' places in twips (-1: never saved). Its place is
// ReadPosition and WritePosition of MainSection.
inline const Number MainWindowState{{MainSection, QStringLiteral("windowstate")}};
inline const Number MainWidth{{MainSection, QStringLiteral("width")}};
inline const Number MainHeight{{MainSection, QStringLiteral("height")}};
inline const Number MainSplit0{{MainSection, QStringLiteral("split0")}};
inline const Number MainSplit1{{MainSection, QStringLiteral("split1")}};

// The books the advanced search covers ("1" or "0" per book).
inline const Text SearchBooks{{SearchSection, QStringLiteral("books")}};
// The lexicon's tab (Hebrew, Greek) and its highlight switch.
inline const Tab StrongTab{StrongSection};
inline const Switch StrongHighlightWord{{StrongSection, QStringLiteral("highlightword")}, SwitchRule::OnWhenOne};
// The topics' and the stories' tab (the second is "Search").
inline const Tab TopicsTab{TopicsSection};
inline const Tab StoriesTab{StoriesSection};
// Whether the verse of the day opens when the program starts.
inline const Switch ShowVerseOfDay{{VerseOfDaySection, QStringLiteral("show")}, SwitchRule::OnUnlessZero};
// The translations the compare window leaves out, their folders joined by
// ",".
inline const Text CompareHidden{{CompareSection, QStringLiteral("hidden")}};
// The commentary the commentary tab shows (its name, as ListCommentaries
// gives it: "ORV", "Scofield"); ORV, or the first installed, when missing.
inline const Text ChosenCommentary{{MainSection, QStringLiteral("commentary")}};

} // namespace WindowIni
