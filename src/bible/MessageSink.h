#pragma once

#include <QString>

// Where the engines show their messages. The windowed program shows them in
// message boxes (OK button, application title); the command-line tools write
// them to stderr; tests record them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const QString& text) = 0;
};
