// The straightforward whole-string encoding the program used before its
// one-pass encoder (TTextEncoder): U+2029 and the stand-in replaced in a copy
// of the text, then Qt's UTF-8 or a plain loop. The encoder's tests compare
// with it, so a faster encoder cannot change a single byte unnoticed.
#pragma once

#include "io/codec.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <iterator>

namespace WholeString {

inline QByteArray Win1250Bytes(const QString &text, const QByteArray &lineBreak, char16_t standIn = 0)
{
    QByteArray out;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = p[i];
        unsigned char b;
        if (Codec::UnicodeToWin1250(ch, &b)) {
            out.append(char(b));
            continue;
        }
        if (!lineBreak.isEmpty() && ch == QChar::ParagraphSeparator) {
            out.append(lineBreak);
            continue;
        }
        char32_t cp = ch == standIn && standIn ? char32_t(QChar::ParagraphSeparator) : char32_t(ch);
        if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(p[i + 1])) {
            cp = QChar::surrogateToUcs4(ch, p[i + 1]);
            ++i;
        }
        out += "&#" + QByteArray::number(static_cast<qulonglong>(cp)) + ';';
    }
    return out;
}

inline QByteArray Utf16Bytes(const QString &text, bool bigEndian)
{
    QByteArray out;
    const auto put = [&](char16_t unit) {
        out.append(char(bigEndian ? unit >> 8 : unit & 0xFF));
        out.append(char(bigEndian ? unit & 0xFF : unit >> 8));
    };
    put(0xFEFF);
    for (QChar c : text)
        put(c.unicode());
    return out;
}

inline QByteArray Encode(const QString &text, Codec::TextEncoding encoding)
{
    switch (encoding) {
    case Codec::TextEncoding::Windows1250:
        return Win1250Bytes(text, QByteArray());
    case Codec::TextEncoding::Utf8:
        return text.toUtf8();
    case Codec::TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Codec::TextEncoding::Utf16Le:
        return Utf16Bytes(text, false);
    case Codec::TextEncoding::Utf16Be:
        return Utf16Bytes(text, true);
    }
    return {};
}

inline QByteArray EncodeEditorText(const QString &rawText, const Codec::TTextFormat &format)
{
    const QByteArray lineBreak = format.lineEnd == Codec::LineEnd::Lf  ? QByteArray("\n")
                                 : format.lineEnd == Codec::LineEnd::Cr ? QByteArray("\r")
                                                                        : QByteArray("\r\n");
    if (format.encoding == Codec::TextEncoding::Windows1250) {
        QByteArray bytes = Win1250Bytes(rawText, lineBreak, format.paragraphStandIn);
        if (format.finalBreak)
            bytes.append(lineBreak);
        return bytes;
    }
    QString text = rawText;
    const QString lineBreakText = QString::fromLatin1(lineBreak);
    text.replace(QChar::ParagraphSeparator, lineBreakText);
    if (format.paragraphStandIn)
        text.replace(QChar(format.paragraphStandIn), QChar(QChar::ParagraphSeparator));
    if (format.finalBreak)
        text.append(lineBreakText);
    return WholeString::Encode(text, format.encoding);
}

// The random tests' seed, printed: VELLOMY_TEST_SEED repeats a run.
inline quint32 Seed()
{
    bool given = false;
    quint32 seed = qEnvironmentVariable("VELLOMY_TEST_SEED").toUInt(&given);
    if (!given)
        seed = QRandomGenerator::global()->generate();
    qInfo("seed %u (VELLOMY_TEST_SEED=%u repeats this run)", seed, seed);
    return seed;
}

// Every layout a document can have: each encoding, line break and final
// break, with no stand-in, the program's own ones, and stand-ins the program
// never picks (an ASCII letter, a line break's character, a surrogate, U+2029)
// which the whole-string encoding still treated in its own way.
inline QList<Codec::TTextFormat> AllFormats()
{
    QList<Codec::TTextFormat> formats;
    for (auto encoding : {Codec::TextEncoding::Windows1250, Codec::TextEncoding::Utf8, Codec::TextEncoding::Utf8Bom,
                          Codec::TextEncoding::Utf16Le, Codec::TextEncoding::Utf16Be}) {
        for (auto lineEnd : {Codec::LineEnd::CrLf, Codec::LineEnd::Lf, Codec::LineEnd::Cr}) {
            for (bool finalBreak : {true, false}) {
                for (char16_t standIn : {u'\0', u'\uFDD2', u'\uFDEF', u'a', u'\r', u'\n', char16_t(0xD800),
                                         char16_t(0xDC00), u'\u2029'}) {
                    Codec::TTextFormat f{encoding};
                    f.lineEnd = lineEnd;
                    f.finalBreak = finalBreak;
                    f.paragraphStandIn = standIn;
                    formats.append(f);
                }
            }
        }
    }
    return formats;
}

inline QString Describe(const Codec::TTextFormat &f)
{
    return QStringLiteral("encoding %1, line end %2, final break %3, stand-in U+%4")
        .arg(int(f.encoding))
        .arg(int(f.lineEnd))
        .arg(f.finalBreak)
        .arg(int(f.paragraphStandIn), 4, 16, QLatin1Char('0'));
}

// An editor's text of length characters mixing what each encoding treats
// on its own: ASCII, line breaks, Czech letters, characters Windows-1250
// lacks, stand-ins, surrogate pairs and lone halves, the UTF-8 length
// boundaries, the byte-order mark's character, NUL, C1 controls, CR and LF.
inline QString RandomText(QRandomGenerator &random, qsizetype length)
{
    static const char16_t odd[] = {0xFEFF, 0xFFFF, 0xFFFE, 0x0000, 0x0081, 0x00A0, 0x007F, 0x0080,
                                   0x07FF, 0x0800, 0x2122, 0x21FF, 0x2200, 0xFDD0, 0xFDD2, 0xFDEF};
    static const char16_t czech[] = {0x0159, 0x017E, 0x010D, 0x016F, 0x011B, 0x00E1, 0x0160, 0x20AC};
    static const char16_t foreign[] = {0x0416, 0x4E2D, 0x03B1, 0x2603};
    QString text;
    while (text.size() < length) {
        const int kind = int(random.bounded(100));
        if (kind < 40)
            text += QChar(char16_t(u'a' + random.bounded(26)));
        else if (kind < 50)
            text += QChar(QChar::ParagraphSeparator);
        else if (kind < 53)
            text += QChar(random.bounded(2) ? u'\r' : u'\n');
        else if (kind < 68)
            text += QChar(czech[random.bounded(int(std::size(czech)))]);
        else if (kind < 76)
            text += QChar(foreign[random.bounded(int(std::size(foreign)))]);
        else if (kind < 82)
            text += QChar(odd[random.bounded(int(std::size(odd)))]);
        else if (kind < 90)
            text += QString::fromUcs4(U"\U0001F600");
        else if (kind < 95)
            text += QChar(char16_t(0xD800 + random.bounded(0x400)));
        else
            text += QChar(char16_t(0xDC00 + random.bounded(0x400)));
    }
    text.truncate(length);
    return text;
}

} // namespace WholeString
