/*
 * Reads and writes text line by line over TGpHugeFile with one-byte blocks, so every position and
 * size here is a byte count. OpenForReading or CreateForWriting must run first: they fix
 * m_codePage, m_unicode and m_reversed, which ReadLine and WriteLine consult on each call.
 * ReadLine scans fixed blocks for a break, seeks to just past it and decodes the bytes by the
 * detected encoding; WriteLine encodes the text and appends the break. Failures of the underlying
 * file come out as EGpTextFile.
 */
#include "io/gp_text_file.h"

#include "io/codec.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

} // namespace

// Always Windows-1250, whatever the host's locale, so a requested code page of 0 ends up as 1250.
int GpCodePage::SystemAnsi()
{
    return Windows1250;
}

// Only records the requested page; the page in use is chosen when the file is opened or created.
TGpTextFile::TGpTextFile(QString fileName, int codePage)
    : TGpHugeFile(std::move(fileName)), m_requestedCodePage(codePage)
{
}

void TGpTextFile::RaiseText(int helpContext, const QString &pattern) const
{
    throw EGpTextFile(FileName(), QString(pattern).arg(FileName()), helpContext);
}

void TGpTextFile::OpenForReading()
{
    m_unicode = false;
    m_reversed = false;
    m_codePage = m_requestedCodePage ? m_requestedCodePage : GpCodePage::SystemAnsi();
    // Only Windows-1250 and UTF-8 are accepted; any other requested page fails as 2004 before the
    // file is touched.
    if (m_codePage != GpCodePage::Windows1250 && m_codePage != GpCodePage::Utf8)
        RaiseText(2004, QStringLiteral("TGpTextFile(%1):Failed to reset file."));
    try {
        ResetBuffered(1);
        // A mark needs at least two bytes; shorter files are read from the start as 8-bit text.
        if (FileSize() >= 2) {
            char mark[3] = {};
            BlockRead(mark, 2);
            const auto b0 = uchar(mark[0]);
            const auto b1 = uchar(mark[1]);
            if (b0 == 0xFF && b1 == 0xFE) {
                m_unicode = true;
                m_codePage = GpCodePage::Utf16;
                // Returning here leaves the position just after the mark, so ReadLine never sees
                // it.
                return;
            }
            // FE FF is big-endian UTF-16: m_reversed makes ReadLine swap each byte pair back to
            // low byte first.
            if (b0 == 0xFE && b1 == 0xFF) {
                m_unicode = true;
                m_reversed = true;
                m_codePage = GpCodePage::Utf16;
                return;
            }
            // The UTF-8 mark needs a third read; with EF BB 41 the third byte is not BF, so
            // control falls to Seek(0) and all three bytes are read as text.
            if (b0 == 0xEF && b1 == 0xBB && FileSize() >= 3) {
                BlockRead(mark + 2, 1);
                if (uchar(mark[2]) == 0xBF) {
                    m_unicode = true;
                    m_codePage = GpCodePage::Utf8;
                    return;
                }
            }
        }
        // No mark: back to byte 0, so the bytes just read belong to the first line.
        Seek(0);
    } catch (const EGpHugeFile &) {
        Close();
        RaiseText(2004, QStringLiteral("TGpTextFile(%1):Failed to reset file."));
    }
}

void TGpTextFile::CreateForWriting(bool unicode)
{
    // m_reversed is left from an earlier OpenForReading on this object, so a file read as
    // big-endian cannot be rewritten.
    if (m_reversed)
        RaiseText(2007, QStringLiteral("TGpTextFile(%1):Cannot write to reversed Unicode file."));
    try {
        RewriteBuffered(1);
        if (unicode) {
            // UTF-16 output is always low byte first, so FF FE is its mark; an 8-bit file gets no
            // mark, UTF-8 included.
            BlockWrite("\xFF\xFE", 2);
            m_unicode = true;
            m_codePage = GpCodePage::Utf16;
        } else {
            m_unicode = false;
            m_codePage = m_requestedCodePage ? m_requestedCodePage : GpCodePage::SystemAnsi();
        }
    } catch (const EGpHugeFile &) {
        RaiseText(2005, QStringLiteral("TGpTextFile(%1):Failed to rewrite file."));
    }
}

bool TGpTextFile::AtEnd() const
{
    return FilePos() >= FileSize();
}

QString TGpTextFile::DecodeUtf8Simple(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Continuation bytes are masked, not checked: C3 A1 gives (0x03 << 6) | 0x21 = U+00E1. A
    // sequence cut short at the end ends the output, dropping its lead byte and what follows.
    while (i < n) {
        const uchar c = p[i];
        if (c < 0x80) {
            out += QChar(char16_t(c));
            ++i;
        } else if ((c & 0xE0) == 0xC0) {
            if (i + 1 >= n)
                break;
            out += QChar(char16_t(((c & 0x1F) << 6) | (p[i + 1] & 0x3F)));
            i += 2;
        } else {
            if (i + 2 >= n)
                break;
            out += QChar(char16_t(((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F)));
            i += 3;
        }
    }
    return out;
}

QString TGpTextFile::BytesToText(const QByteArray &bytes) const
{
    if (m_codePage == GpCodePage::Utf16) {
        // A dangling odd byte at the very end of a file is no character.
        return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    }
    // m_unicode without UTF-16 arises only from a file opened with the UTF-8 mark.
    if (m_unicode) // UTF-8 with its mark
        return DecodeUtf8Simple(bytes);
    // UTF-8 requested but no mark: Qt's full decoder; anything else goes through the Windows-1250
    // decoder.
    if (m_codePage == GpCodePage::Utf8)
        return QString::fromUtf8(bytes);
    return Codec::DecodeWin1250(bytes);
}

QString TGpTextFile::ReadLine()
{
    try {
        const bool wide = m_codePage == GpCodePage::Utf16;
        QByteArray line;
        // ReadBlockSize is even and each break's offset and length are even, so a UTF-16 unit
        // never straddles two blocks.
        QByteArray block(ReadBlockSize, Qt::Uninitialized);
        for (;;) {
            const qint64 start = FilePos();
            const qint64 n = BlockRead(block.data(), ReadBlockSize);
            // A short block means end of file, so a break in its last bytes has no partner still
            // to come.
            const bool full = n == ReadBlockSize;
            char *b = block.data();
            if (ReversedFile()) {
                for (qint64 i = 0; i + 1 < n; i += 2)
                    std::swap(b[i], b[i + 1]);
            }
            qint64 at = -1;     // where the break starts
            qint64 length = 0;  // its length in bytes
            qint64 holdAt = -1; // a break that the next block must decide
            if (wide) {
                for (qint64 i = 0; i + 1 < n && at < 0 && holdAt < 0; i += 2) {
                    const char16_t u = char16_t(uchar(b[i]) | (uchar(b[i + 1]) << 8));
                    if (u == 0x2028) {
                        at = i;
                        length = 2;
                    } else if (u == 0x000D) {
                        // A CR in the last two units of a full block is held: at byte 1024 of
                        // 1026, its LF would start the next block. A CR without LF stays in the
                        // text.
                        if (i + 3 < n) {
                            if (b[i + 2] == LF && b[i + 3] == 0) {
                                at = i;
                                length = 4;
                            }
                        } else if (full) {
                            holdAt = i;
                        }
                    }
                }
            } else {
                for (qint64 i = 0; i < n && at < 0 && holdAt < 0; ++i) {
                    const char c = b[i];
                    if (c != CR && c != LF)
                        continue;
                    if (i + 1 < n) {
                        const char next = b[i + 1];
                        at = i;
                        // A CR LF or LF CR pair is one break: "ab\r\ncd" gives "ab" and seeks to
                        // byte 4, while CR CR gives an empty line between.
                        length = ((c == CR && next == LF) || (c == LF && next == CR)) ? 2 : 1;
                    } else if (full) {
                        holdAt = i;
                    } else {
                        at = i;
                        length = 1;
                    }
                }
            }
            if (at >= 0) {
                line.append(b, at);
                // Seek to just past the break so the next call starts on the following line; bytes
                // read beyond it are read again.
                Seek(start + at + length);
                break;
            }
            if (holdAt >= 0) {
                // A CR (or LF) at the end of a full block: its partner may
                // start the next one, so it is read again there.
                line.append(b, holdAt);
                Seek(start + holdAt);
                continue;
            }
            line.append(b, n);
            Seek(start + n);
            // At end of file n is 0 and the result is an empty string, so an empty line and end of
            // file differ only by AtEnd.
            if (!full)
                break;
        }
        return BytesToText(line);
    } catch (const EGpTextFile &) {
        // EGpTextFile derives from EGpHugeFile, so it is caught first and passed on unchanged
        // rather than rewrapped as 2000 below.
        throw;
    } catch (const EGpHugeFile &e) {
        // Any other file failure becomes 2000, keeping the file's message.
        throw EGpTextFile(FileName(), e.Message(), 2000);
    }
}

void TGpTextFile::WriteLine(const QString &text)
{
    try {
        if (m_codePage == GpCodePage::Utf16) {
            QByteArray bytes;
            bytes.reserve((text.size() + 2) * 2);
            for (const QChar ch : text) {
                bytes.append(char(ch.unicode() & 0xFF));
                bytes.append(char(ch.unicode() >> 8));
            }
            bytes.append("\r\0\n\0", 4);
            BlockWrite(bytes.constData(), bytes.size());
            return;
        }
        QByteArray bytes;
        if (m_codePage == GpCodePage::Utf8) {
            bytes = text.toUtf8();
        } else {
            // Composed first, so a letter written as base + accent still
            // finds its single byte; what the code page lacks becomes its
            // default character, one per character.
            const QString composed = text.normalized(QString::NormalizationForm_C);
            bytes.reserve(composed.size());
            for (qsizetype i = 0; i < composed.size(); ++i) {
                const char16_t u = composed.at(i).unicode();
                unsigned char byte = 0;
                // Both units are consumed here, so a character outside the Basic Multilingual
                // Plane yields one '?' rather than two.
                if (QChar::isHighSurrogate(u) && i + 1 < composed.size()
                    && composed.at(i + 1).isLowSurrogate()) {
                    ++i;
                    bytes.append('?');
                } else if (Codec::UnicodeToWin1250(u, &byte)) {
                    bytes.append(char(byte));
                } else {
                    bytes.append('?');
                }
            }
        }
        // Every 8-bit line ends in CR LF, whatever break the file was read with.
        bytes.append("\r\n", 2);
        BlockWrite(bytes.constData(), bytes.size());
    } catch (const EGpTextFile &) {
        throw;
    } catch (const EGpHugeFile &e) {
        throw EGpTextFile(FileName(), e.Message(), 2000);
    }
}
