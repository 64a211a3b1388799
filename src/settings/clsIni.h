#pragma once

#include <QString>

// Section/key/value settings file (window.ini) with the classic profile-string
// semantics: section and key names compare without regard to case, the
// section with the empty name ("[]") is a section like any other, integers
// read with a default of -1, strings through a 255-character buffer, and a
// write creates the file, the section and the key as needed. Every write
// rewrites the file through a temporary file and a rename.
class clsIni {
public:
    // Stores the path; true when that file exists. Creates nothing.
    bool Create(const QString& fileName);
    const QString& FileName() const { return m_fileName; }

    // The leading decimal number of the value (16-bit, clamped); -1 when the
    // section or key is missing, 0 when the value has no leading number.
    int Data(const QString& section, const QString& key) const;
    // Writes the value as decimal text. False when the file cannot be written.
    bool SetData(const QString& section, const QString& key, int value);

    // The value, "" when missing; at most 254 characters, cut at a NUL.
    QString Text(const QString& section, const QString& key) const;
    // Writes the text (line breaks in it become spaces). False when the file
    // cannot be written.
    bool SetText(const QString& section, const QString& key, const QString& value);

private:
    bool Lookup(const QString& section, const QString& key, QString& value) const;

    QString m_fileName;
};
