#pragma once

// What the printing tests share: the text and word boxes of a PDF file as
// pdftotext reads them, and the cups-pdf queue that scripts/test prepares
// (scripts/lib.sh names the same queue and folder).
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace printtest {

inline const QString QueueName = QStringLiteral("QuorvaneTestPDF");
// A queue on the same backend that refuses every job (cupsreject).
inline const QString RefusingQueueName = QStringLiteral("QuorvaneTestRefuse");
// Where cups-pdf writes the queue's jobs: "<job title>...job_<number>.pdf".
inline const QString QueueFolder = QStringLiteral("/var/spool/cups-pdf-quorvanetest");

inline bool UnderCi()
{
    return !qEnvironmentVariable("CI").isEmpty();
}

struct Word {
    QString Text;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0; // points from the paper's top left corner
};
struct Page {
    double Width = 0, Height = 0; // points
    QList<Word> Words;
    QString Text() const
    {
        QStringList words;
        for (const Word& word : Words)
            words.append(word.Text);
        return words.join(QLatin1Char(' '));
    }
};

// The pages of a PDF file with the place of every word; empty (and a test
// failure) when pdftotext cannot read it.
inline QList<Page> ReadPdf(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<Page> pages;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.isEmpty()) {
            QString text = m.captured(7);
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
            pages.last().Words.append({text, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                       m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return pages;
}

// The words of all pages as one text.
inline QString AllText(const QList<Page>& pages)
{
    QStringList texts;
    for (const Page& page : pages)
        texts.append(page.Text());
    return texts.join(QLatin1Char(' '));
}

// Every word of every page lies inside the margins (inches from the paper's
// edges), give or take `slack` points; the failures name page and word.
inline void ExpectWithinMargins(const QList<Page>& pages, double left, double top, double right, double bottom,
                                double slack = 1.5)
{
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const Page& page = pages.at(p);
        for (const Word& word : page.Words) {
            const bool inside = word.XMin >= left * 72 - slack && word.YMin >= top * 72 - slack
                                && word.XMax <= page.Width - right * 72 + slack
                                && word.YMax <= page.Height - bottom * 72 + slack;
            EXPECT_TRUE(inside) << "page " << p + 1 << ": \"" << word.Text.toStdString() << "\" at " << word.XMin << ","
                                << word.YMin << " - " << word.XMax << "," << word.YMax << " on " << page.Width << " x "
                                << page.Height;
        }
    }
}

// The files of the queue's folder now.
inline QStringList QueueFiles()
{
    return QDir(QueueFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

} // namespace printtest
