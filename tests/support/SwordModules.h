#pragma once

// Small SWORD Bible modules for tests, built from the hand-written OSIS files
// of tests/fixtures/sword with Debian's osis2mod (package libsword-utils):
//   QTestKJV  KJV versification: Genesis 1-2, Ruth 1, John 3; added words, a
//             note, a cross-reference and Strong's tags
//   QTestVul  Vulgate versification: Genesis 1, Tobit 1, Psalms 3 and 22
//             (Psalm 3 has nine verses, its first the title)
//   QTestNT   New Testament only: Matthew 1, Revelation 22 (no
//             Versification line in its conf)
//   QTestGrc  Greek: John 1:1-3 and 3:16
//   QTestHeb  Hebrew: Genesis 1:1-3, Direction=RtoL
// and two that are built only when named:
//   engKJV2006eb  Jonah 1:15-2:1 of the KJV with Strong's tags, under the
//             name of the module whose tags the importer compares with
//   QTestShift  Jonah 1:16 and 2:1-2, Strong's-tagged, numbered the Hebrew
//             way in KJV versification (no 1:17; the KJV's 1:17 is its 2:1)
//   QTestCom  a commentary (driver zCom over the same files): Genesis 1:1
//             (two paragraphs), 1:4-5 (one entry on two verses), 3:15 and
//             Psalms 23:1 (a paragraph that begins "Chapter")
//
// Use: SWORD_PATH=swordPath and HOME=an empty temporary folder in the
// environment of the process that reads them, so that it sees exactly these.

#include <QString>
#include <QStringList>

// The module names, sorted (the ones built unless others are named).
QStringList SwordModuleNames();

// Writes swordPath/modules/texts/ztext/<name>/ and swordPath/mods.d/<name>.conf
// (lower-case file name) for every module of SwordModuleNames. False, with the
// reason in `error`, when osis2mod is missing or fails.
bool MakeSwordModules(const QString& swordPath, QString* error);
// The same for the modules named.
bool MakeSwordModules(const QString& swordPath, const QStringList& names, QString* error);

// The fixture folder holding the OSIS sources (NAME.osis.xml) and the confs.
QString SwordFixtureFolder();
