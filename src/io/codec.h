// Byte <-> text conversion for documents and the program's own files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Codec {

// How a document's bytes are read and written back.
enum class TextEncoding {
    Windows1250, // the program's 8-bit code page; every byte maps to one character
    Utf8,        // valid UTF-8 holding non-ASCII text, no byte-order mark
    Utf8Bom,     // UTF-8 that started with a byte-order mark (kept on writing)
    Utf16Le,     // UTF-16 with its byte-order mark FF FE, low byte first
    Utf16Be,     // UTF-16 with its byte-order mark FE FF, high byte first
};

// The line break a document writes between its lines.
enum class LineEnd { CrLf, Lf, Cr };

// Everything about a document's bytes that its text in the editor does not
// show, so that a save writes them back as they were.
struct TTextFormat {
    TTextFormat() = default;
    // The program's own layout (CR LF after every line) in encoding.
    TTextFormat(TextEncoding encoding) : encoding(encoding) {}

    TextEncoding encoding = TextEncoding::Windows1250;
    LineEnd lineEnd = LineEnd::CrLf; // the majority of the file's breaks
    bool finalBreak = true;          // the last line ends with a break
    // The editor takes U+2029 for a line break: a U+2029 the page holds as a
    // character is kept in the editor as this noncharacter (one the page does
    // not hold), and written back as U+2029. 0 while the page has none.
    char16_t paragraphStandIn = 0;
};

// The 256-entry table: byte -> character. The five bytes that Windows-1250
// leaves unassigned map to the C1 controls of the same value, so any byte
// sequence survives a decode and encode unchanged.
char16_t Win1250ToUnicode(unsigned char byte);

// Character -> byte; returns false for a character the code page cannot hold.
bool UnicodeToWin1250(char16_t ch, unsigned char *byte);

QString DecodeWin1250(const QByteArray &bytes);

// Characters outside the code page are written as HTML numeric character
// references ("&#8364;" style), so a page keeps its meaning instead of
// losing the character to a question mark.
QByteArray EncodeWin1250(const QString &text);

// UTF-16 or UTF-8 when the bytes start with its byte-order mark; UTF-8 when
// they are valid UTF-8 and hold at least one non-ASCII byte; Windows-1250
// otherwise.
TextEncoding DetectEncoding(const QByteArray &bytes);

QString Decode(const QByteArray &bytes, TextEncoding encoding);
QByteArray Encode(const QString &text, TextEncoding encoding);
// The editor's own text (U+2029 between lines) as a file's bytes: every
// line, the last one too, ends with CR LF; an empty text gives no bytes.
// Written in one pass (TTextEncoder), without an intermediate copy.
QByteArray EncodeEditorText(const QString &rawText, TextEncoding encoding);
// The same in the document's own format: its line break between the lines,
// one after the last line only where the file had one, its stand-in back to
// U+2029.
QByteArray EncodeEditorText(const QString &rawText, const TTextFormat &format);

// A document's bytes as the editor takes them (lines joined by LF). With
// known, its encoding and layout are taken as they are (a working copy the
// program wrote); without, they are read from the bytes into *format.
QString DecodeDocument(const QByteArray &bytes, TTextFormat *format, const TTextFormat *known = nullptr);

// Splits text into lines the way a line list loads a file: CR LF, CR and LF
// each end a line; a break at the very end adds no empty line.
QStringList SplitLines(const QString &text);

// The same lines joined by LF in one string, as an editor loads them: every
// break becomes one LF and a break at the very end goes. Done in place, so a
// long page is not cut into a list of lines and joined again.
QString JoinedLines(QString text);

// Each line followed by CR LF.
QString JoinLinesCrLf(const QStringList &lines);

} // namespace Codec
