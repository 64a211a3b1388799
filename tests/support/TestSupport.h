#pragma once

#include "bible/MessageSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The fixture folder of the tests (tests/fixtures).
QString FixturePath(const QString& relative = QString());

// A temporary folder that is removed when the object goes away.
class TempFolder {
public:
    TempFolder();
    QString Path(const QString& relative = QString()) const;
    // Writes `bytes` to the file (creating its folders).
    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;
    // Copies a fixture folder (recursively) into this folder under `as`.
    void CopyFixture(const QString& fixture, const QString& as) const;

private:
    QTemporaryDir m_dir;
};

// Records every message an engine shows.
class RecordingSink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    QStringList Messages;
};
