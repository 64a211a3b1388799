/*
 * Answers each chooser from its own queue through one shared template, which records the request
 * before it takes the oldest answer.
 */
#include "platform/gui/ChooserAnswers.h"

// An empty queue and a queued std::nullopt look the same to the caller: both are a cancel.
template <typename T>
std::optional<T> ChooserAnswers::Next(QList<std::optional<T>>& queue, const Request& request)
{
    m_requests.append(request);
    if (queue.isEmpty())
        return std::nullopt;
    return queue.takeFirst();
}

std::optional<qint32> ChooserAnswers::NextColor(const Request& request)
{
    return Next(m_colors, request);
}

std::optional<ChooserAnswers::Font> ChooserAnswers::NextFont(const Request& request)
{
    return Next(m_fonts, request);
}

std::optional<ChooserAnswers::File> ChooserAnswers::NextFile(const Request& request)
{
    return Next(m_files, request);
}
