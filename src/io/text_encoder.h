// Text encoded as a document's bytes a piece at a time, in one pass straight
// into one output array, so a text kept in pieces is never joined first.
#pragma once

#include "io/codec.h"

#include <QByteArray>
#include <QStringView>

namespace Codec {

class TTextEncoder
{
public:
    // The editor's text (U+2029 between lines) in format's encoding and
    // layout, as EncodeEditorText writes it; expectedLength (the characters
    // that will be added) sizes the output up front.
    TTextEncoder(const TTextFormat &format, qsizetype expectedLength);
    // The characters as they are, U+2029 too, with no final break: what
    // Encode and EncodeWin1250 write.
    static TTextEncoder Characters(TextEncoding encoding, qsizetype expectedLength);

    // The next characters; a surrogate pair may be split between two calls.
    void Add(QStringView text);
    // All the bytes, the final break included where the format has one.
    QByteArray Finish();
    // Whether every character added reads back as itself, at its own length:
    // no numeric reference, no "?" for a lone surrogate half. Known after Finish.
    bool Exact() const { return !m_substituted; }

private:
    TTextEncoder(const TTextFormat &format, qsizetype expectedLength, bool editorText);
    void Reserve(qsizetype bytes);
    char *AddWin1250(char *o, const char16_t *p, qsizetype n);
    char *AddUtf8(char *o, const char16_t *p, qsizetype n);
    char *AddUtf16(char *o, const char16_t *p, qsizetype n);
    char *PendingHighAlone(char *o);

    TextEncoding m_encoding;
    bool m_bigEndian = false;
    // The character written as a line break (U+2029), and the page's own
    // U+2029's stand-in; -1 where there is none, so no character matches.
    int m_breakChar = -1;
    int m_standIn = -1;
    // A U+2029's bytes (the line break, after the stand-in's replacement as
    // the whole-string encoding did it) and the final break's bytes.
    QByteArray m_breakBytes;
    QByteArray m_finalBytes;
    // A high surrogate whose partner may start the next piece; 0 when none.
    char16_t m_high = 0;
    // UTF-16: the last unit written was a high surrogate awaiting its partner.
    bool m_highWritten = false;
    bool m_substituted = false;
    const unsigned char *m_win1250 = nullptr;

    QByteArray m_out; // its size is the room; m_used bytes are written
    qsizetype m_used = 0;
};

} // namespace Codec
