/*
 * Cuts a byte buffer into text runs, comments, server-script blocks and tags, splits each tag into
 * name and parameters, and manages the arena those items live in. Parse walks Source once. At each
 * "<" it picks the markup kind and finds where it ends; TagEnd does this for tags and also notes
 * where the name ends. EmitMarkup then builds an arena item, and between markup EmitText records
 * the run up to the next "<", or up to "</script" or "</style" after those tags. Tag parameters
 * are split during the parse by Split when an error handler is set, and otherwise by SplitPending
 * on the first read of Params. The arena takes chunks of 1 << 20 bytes and, on Release, hands them
 * to one mutex-guarded cache shared by every arena.
 */
#include "imagemap_core/html_parser.h"

#include "io/codec.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <exception>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Only tab, line feed, carriage return and space count as white space; form feed and every other
// byte do not.
bool IsSpace(char c)
{
    return c == 9 || c == 10 || c == 13 || c == 32;
}

bool IsQuote(char c)
{
    return c == 34 || c == 39;
}

// ASCII-only lower-casing: 'A' to 'Z' gain 32 and every other byte passes unchanged, bytes above
// 127 included, so patterns compared against it must already be lower case.
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// Byte classes for the scans inside tags.
enum : unsigned char { kSpace = 1, kQuote = 2, kGreater = 4, kEquals = 8 };

// A 256-entry table built at compile time that maps each byte to its class bits, so ScanTo tests a
// byte with one load and a mask; bytes outside the four classes map to 0.
struct TByteClasses {
    unsigned char of[256] = {};
    constexpr TByteClasses()
    {
        of[9] = of[10] = of[13] = of[32] = kSpace;
        of[34] = of[39] = kQuote;
        of[int('>')] = kGreater;
        of[int('=')] = kEquals;
    }
};
constexpr TByteClasses kBytes;

// The first index in [i, len) whose byte has one of the classes, or len.
qsizetype ScanTo(const char *buf, qsizetype i, qsizetype len, unsigned char classes)
{
    // The byte goes through unsigned char so bytes above 127 index slots 128 to 255 and never a
    // negative one.
    while (i < len && !(kBytes.of[static_cast<unsigned char>(buf[i])] & classes))
        ++i;
    return i;
}

// Index of the quote that closes the run opened at open, or -1.
qsizetype QuoteEnd(const char *buf, qsizetype len, qsizetype open)
{
    const char quote = buf[open];
    for (qsizetype i = open + 1; i < len; ++i) {
        // memchr jumps to the next candidate quote; a candidate right after a backslash is passed
        // over, and the loop's ++i resumes one past it. In a\"b" the escaped quote is skipped and
        // the index of the last quote is returned. buf[i - 1] is always at or after open, because
        // i > open.
        const void *hit = memchr(buf + i, quote, size_t(len - i));
        if (!hit)
            return -1;
        i = static_cast<const char *>(hit) - buf;
        if (buf[i - 1] != '\\')
            return i;
    }
    return -1;
}

// Compares the lower-cased buffer with pattern byte by byte, so pattern must be lower case;
// running into len counts as a mismatch rather than reading past the buffer.
bool StartsWithCI(const char *buf, qsizetype len, qsizetype at, const char *pattern)
{
    for (qsizetype k = 0; pattern[k]; ++k) {
        if (at + k >= len || FoldAscii(buf[at + k]) != pattern[k])
            return false;
    }
    return true;
}

// The ">" that ends the tag whose first byte is at start, or -1, as
// FindCharUnquoted finds it; *nameEnd gets the first white space outside
// quotes before it (-1 if none), where FindSpaceUnquoted over the tag stops.
// Both are found in one pass over the tag's bytes: a state machine that sees
// only the bytes that matter, picked sixteen at a time where SSE2 is there.
qsizetype TagEnd(const char *buf, qsizetype len, qsizetype start, qsizetype *nameEnd)
{
    *nameEnd = -1;
    char quote = 0; // the quote of the open run, if any
    qsizetype i = start;
#ifdef __SSE2__
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i dq = _mm_set1_epi8('"');
    const __m128i sq = _mm_set1_epi8('\'');
    // Only full 16-byte blocks inside len are loaded, unaligned. The bytes of a final partial
    // block go to the scalar loop below, which carries on with the same quote and nameEnd state.
    for (; i + 16 <= len; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + i));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, gt), _mm_or_si128(_mm_cmpeq_epi8(v, dq), _mm_cmpeq_epi8(v, sq)));
        // White space matters only until the name's end is known, so once nameEnd is set, later
        // blocks drop the four space compares.
        if (*nameEnd < 0) {
            const __m128i sp = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                                         _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))),
                                            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                                         _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
            hit = _mm_or_si128(hit, sp);
        }
        // bits has one bit per candidate byte, and bits &= bits - 1 clears the lowest one, so the
        // state machine sees the candidates left to right. Inside a quoted run, a '>' or a space
        // is ignored; only the matching quote ends the run.
        for (unsigned bits = unsigned(_mm_movemask_epi8(hit)); bits; bits &= bits - 1) {
            const qsizetype k = i + __builtin_ctz(bits);
            const char c = buf[k];
            if (quote) {
                // buf[k - 1] is at or after the opening quote.
                if (c == quote && buf[k - 1] != '\\')
                    quote = 0;
            } else if (c == '>') {
                return k;
            } else if (IsQuote(c)) {
                quote = c;
            } else if (*nameEnd < 0) {
                *nameEnd = k;
            }
        }
    }
#endif
    // With <a href=">"> at 0 and start 1: the space at 2 sets nameEnd to 2, the quote at 8 opens a
    // run, the '>' at 9 is inside it, the quote at 10 closes it, and 11 is returned.
    for (; i < len; ++i) {
        const char c = buf[i];
        if (quote) {
            if (c == quote && buf[i - 1] != '\\')
                quote = 0;
        } else if (c == '>') {
            return i;
        } else if (IsQuote(c)) {
            quote = c;
        } else if (*nameEnd < 0 && IsSpace(c)) {
            *nameEnd = i;
        }
    }
    // Reaching len with a run still open, or without a '>', gives -1, which Parse reports.
    return -1;
}

// The next "<" at or after start, or -1; text runs between tags are short,
// so the first sixteen bytes are looked at before memchr is called.
qsizetype NextLt(const char *buf, qsizetype len, qsizetype start)
{
    if (start < 0 || start >= len)
        return -1;
#ifdef __SSE2__
    // One block is compared only when sixteen bytes fit. A hit returns at once; otherwise none of
    // those bytes is '<', so the search resumes past them.
    if (start + 16 <= len) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + start));
        if (const unsigned bits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')))))
            return start + __builtin_ctz(bits);
        start += 16;
    }
#endif
    // When start + 16 equals len exactly, FindChar gets start == len and returns -1.
    return HTMLScan::FindChar(buf, len, '<', start);
}

} // namespace

QByteArray THTMLSpan::GetText() const
{
    // A copy is made only when the whole span lies inside Source. An unset start, a length of 0 or
    // less, no Source, or a span reaching past the end gives an empty array, never a clipped one.
    if (Start < 0 || Len <= 0 || !Source || Start + Len > Source->size())
        return {};
    return Source->mid(Start, Len);
}

namespace HTMLScan {

qsizetype FindTextCI(const char *buf, qsizetype len, const QByteArray &pattern, qsizetype start)
{
    const qsizetype m = pattern.size();
    if (start < 0 || start >= len || m == 0)
        return -1;
    // The first pattern byte picks the strategy: a letter can match in either case, so every
    // position is tested, while any other byte can only match itself.
    const char first = FoldAscii(pattern[0]);
    if (first < 'a' || first > 'z') {
        // Not a letter: only the byte itself matches, so memchr finds the candidates.
        for (qsizetype i = start; i + m <= len; ++i) {
            // The memchr window ends at len - m, the last index where the whole pattern still
            // fits; with len 10, m 3 and i 0, it covers 8 bytes, indices 0 to 7.
            const void *hit = memchr(buf + i, first, size_t(len - m - i + 1));
            if (!hit)
                return -1;
            // After a failed candidate, the loop's ++i resumes one past it.
            i = static_cast<const char *>(hit) - buf;
            qsizetype k = 1;
            while (k < m && FoldAscii(buf[i + k]) == FoldAscii(pattern[k]))
                ++k;
            if (k == m)
                return i;
        }
        return -1;
    }
    for (qsizetype i = start; i + m <= len; ++i) {
        if (FoldAscii(buf[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && FoldAscii(buf[i + k]) == FoldAscii(pattern[k]))
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

qsizetype FindChar(const char *buf, qsizetype len, char byte, qsizetype start)
{
    if (start < 0 || start >= len)
        return -1;
    const void *hit = memchr(buf + start, byte, size_t(len - start));
    return hit ? static_cast<const char *>(hit) - buf : -1;
}

qsizetype FindCharUnquoted(const char *buf, qsizetype len, char byte, qsizetype start)
{
    if (start < 0 || start >= len)
        return -1;
    // For '>' and '=', ScanTo jumps straight to the next byte that is the target or a quote; for
    // any other byte, each position is inspected one at a time.
    const unsigned char stops = byte == '>' ? (kGreater | kQuote) : byte == '=' ? (kEquals | kQuote) : 0;
    for (qsizetype i = start; i < len; ++i) {
        if (stops) {
            i = ScanTo(buf, i, len, stops);
            if (i >= len)
                return -1;
        }
        if (buf[i] == byte)
            return i;
        // A quote opens a run, and the scan resumes after its closing quote through the loop's
        // ++i. A run that never closes gives -1, so no target after it is found.
        if (IsQuote(buf[i])) {
            i = QuoteEnd(buf, len, i);
            if (i < 0)
                return -1;
        }
    }
    return -1;
}

qsizetype FindSpaceUnquoted(const char *buf, qsizetype len, qsizetype start)
{
    if (start < 0 || start >= len)
        return -1;
    for (qsizetype i = start; i < len; ++i) {
        // Stops only at white space or a quote; quoted white space is stepped over whole by
        // QuoteEnd.
        i = ScanTo(buf, i, len, kSpace | kQuote);
        if (i >= len)
            return -1;
        if (IsSpace(buf[i]))
            return i;
        if (IsQuote(buf[i])) {
            i = QuoteEnd(buf, len, i);
            if (i < 0)
                return -1;
        }
    }
    return -1;
}

qsizetype SkipSpaceForward(const char *buf, qsizetype len, qsizetype start)
{
    if (start < 0 || start >= len)
        return -1;
    for (qsizetype i = start; i < len; ++i) {
        if (!IsSpace(buf[i]))
            return i;
    }
    return -1;
}

qsizetype SkipSpaceBackward(const char *buf, qsizetype len, qsizetype start)
{
    if (start < 0 || start >= len)
        return -1;
    // Walks left from start; the result is -1 when every byte down to index 0 is white space.
    for (qsizetype i = start; i >= 0; --i) {
        if (!IsSpace(buf[i]))
            return i;
    }
    return -1;
}

} // namespace HTMLScan

// Splits a tag that does not come from a parser. Its parameters go into the tag's own vector,
// which is reused across calls. Clearing m_pending first keeps a later read from splitting the tag
// again over the fresh list.
void THTMLTag::ParseTag(qsizetype start, int length)
{
    if (!m_own)
        m_own = std::make_unique<std::vector<THTMLParam>>();
    m_own->clear();
    Params.m_pending = nullptr;
    Split(start, length, *m_own);
    // The pointer is taken only after Split has finished appending, since appending may move the
    // vector's data.
    Params.m_first = m_own->data();
    Params.m_count = m_own->size();
}

void THTMLTag::Split(qsizetype start, int length, std::vector<THTMLParam> &params)
{
    Whole.SetRange(start, length);
    const QByteArray *source = Whole.Source;
    // An invalid range leaves Name empty at start. A tag with no white space outside quotes is all
    // name and has no parameters.
    if (!source || start < 0 || length <= 0 || start + length > source->size()) {
        Name.SetRange(start, 0);
        return;
    }
    const qsizetype p = HTMLScan::FindSpaceUnquoted(source->constData() + start, length, 0);
    if (p < 0) {
        Name.SetRange(start, length);
        return;
    }
    // For "area shape=rect" at start 10, p is 4, Name covers 10 to 13, and SplitParams begins at
    // index 4.
    Name.SetRange(start, int(p));
    SplitParams(p, params, OnError);
}

// Takes one parameter per loop. It skips space to the key start s, finds the next unquoted '=' at
// q, and takes the value from the first non-space after q to the next unquoted space w. p then
// moves to w, and the next ++p steps past it. Indices are relative to Whole and are shifted by
// start when stored.
void THTMLTag::SplitParams(qsizetype p, std::vector<THTMLParam> &params, const THTMLErrorEvent *onError) const
{
    using namespace HTMLScan;
    const QByteArray *source = Whole.Source;
    const qsizetype start = Whole.Start;
    const qsizetype L = Whole.Len;
    if (!source || start < 0 || L <= 0 || start + L > source->size())
        return;
    const char *t = source->constData() + start;
    for (;;) {
        ++p;
        const qsizetype s = SkipSpaceForward(t, L, p);
        if (s < 0)
            return;
        const qsizetype q = FindCharUnquoted(t, L, '=', s);
        if (q < 0) {
            // Everything that is left, inner spaces included, is one key.
            const qsizetype e = SkipSpaceBackward(t, L, L - 1);
            if (s > e)
                return;
            THTMLParam &param = params.emplace_back(source);
            param.Key.SetRange(start + s, int(e - s + 1));
            param.Value.SetRange(start + s, 0);
            param.Whole.SetRange(start + p, int(L - p));
            return;
        }
        // A '=' at the very end of the tag gives v = L and so an empty value.
        qsizetype v = SkipSpaceForward(t, L, q + 1);
        if (v < 0)
            v = L;
        qsizetype w = FindSpaceUnquoted(t, L, v);
        if (w < 0)
            w = L;
        // One quote of either kind is dropped from each end. For alt="x y", a lands after the
        // opening quote and b before the closing one, so Value is x y; the quoted space did not
        // end the value, because FindSpaceUnquoted skips it.
        qsizetype a = v;
        if (a < L && IsQuote(t[a]))
            ++a;
        qsizetype b = w - 1;
        if (b >= v && b < L && IsQuote(t[b]))
            --b;
        // Everything from s to the last non-space before '=' is one key, so "nohref target=x"
        // gives the key "nohref target". A parameter that begins with '=' has e < s and no key.
        const qsizetype e = SkipSpaceBackward(t, L, q - 1);
        if (e >= 0 && s <= e) {
            THTMLParam &param = params.emplace_back(source);
            param.Key.SetRange(start + s, int(e - s + 1));
            // The b >= a test turns an over-trimmed span into an empty value.
            param.Value.SetRange(start + a, b >= a ? int(b - a + 1) : 0);
            // Whole runs from just after the previous parameter, so it includes leading white
            // space, up to w inclusive, clamped to the tag's last byte.
            param.Whole.SetRange(start + p, int(qMin(w, L - 1) - p + 1));
        } else if (onError && *onError) {
            (*onError)(QStringLiteral("key not defined in tag"),
                    QStringLiteral("<") + Codec::DecodeWin1250(Whole.GetText()) + QStringLiteral(">"));
        }
        p = w;
    }
}

void THTMLParamList::SplitPending() const
{
    // Resolve calls this only while m_pending is set, so the pointer is never null here.
    m_pending->SplitPending();
}

void THTMLTag::SplitPending() const
{
    // Cleared first: a failed split leaves an empty list rather than a retry loop.
    Params.m_pending = nullptr;
    try {
        auto own = std::make_unique<std::vector<THTMLParam>>();
        // The parser left this split only where the name ends at white space.
        SplitParams(Name.Len, *own, nullptr);
        Params.m_first = own->data();
        Params.m_count = own->size();
        // Moving the unique_ptr leaves the vector's data in place, so m_first stays valid.
        m_own = std::move(own);
    } catch (const std::exception &) {
        // As at the parse: a failure costs this tag its parameters, not the reader.
        Params.m_first = nullptr;
        Params.m_count = 0;
    }
}

namespace {

// Each regular chunk has this size. Only chunks of exactly this size are cached; larger ones made
// for big requests are always freed.
constexpr size_t kChunkSize = size_t(1) << 20;
// At most this many free chunks (16 MB) wait for the next parse: enough for
// the pages people edit; a bigger page's parse takes fresh memory again
// rather than the program keeping it for good.
constexpr int kCachedChunks = 16;

} // namespace

// Header at the front of each chunk: the link in an arena's list or in the cache, and the chunk's
// full size in bytes, header included.
struct THTMLArena::TChunk {
    TChunk *next;
    size_t size;
};

namespace {

// The free list shared by every arena; its mutex guards first and count.
struct TChunkCache {
    std::mutex lock;
    THTMLArena::TChunk *first = nullptr;
    int count = 0;
};

TChunkCache &ChunkCache()
{
    // A function-local static, built on first use; C++ makes that initialization thread-safe.
    static TChunkCache cache;
    return cache;
}

} // namespace

// Called when the current chunk cannot fit size bytes at align. The new chunk becomes current, the
// old chunk's unused tail is left behind, and Allocate is retried.
void *THTMLArena::AllocateSlow(size_t size, size_t align)
{
    // Rounds the header up to max_align_t's alignment, and need adds align as slack for Allocate's
    // rounding. With a 16-byte TChunk and 16-byte alignment, a 100-byte request at align 8 needs
    // 16 + 100 + 8 = 124 bytes.
    const size_t header = (sizeof(TChunk) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    const size_t need = header + size + align;
    TChunk *chunk = nullptr;
    // Only a request that fits a regular chunk can take a cached one.
    if (need <= kChunkSize) {
        TChunkCache &cache = ChunkCache();
        std::lock_guard guard(cache.lock);
        if (cache.first) {
            chunk = cache.first;
            cache.first = chunk->next;
            --cache.count;
        }
    }
    if (!chunk) {
        const size_t bytes = std::max(need, kChunkSize);
        // ::operator new throws std::bad_alloc on failure, and the parser's catch blocks take it
        // as a std::exception.
        chunk = static_cast<TChunk *>(::operator new(bytes));
        chunk->size = bytes;
    }
    // Chunks form a list with the newest first, so Release reaches every chunk this arena took.
    chunk->next = m_chunks;
    m_chunks = chunk;
    m_at = reinterpret_cast<char *>(chunk) + header;
    m_end = reinterpret_cast<char *>(chunk) + chunk->size;
    return Allocate(size, align);
}

void THTMLArena::Release()
{
    TChunkCache &cache = ChunkCache();
    while (m_chunks) {
        TChunk *chunk = m_chunks;
        m_chunks = chunk->next;
        // The lock is taken only for regular-sized chunks, once per chunk; once the cache holds
        // kCachedChunks, the rest are freed.
        if (chunk->size == kChunkSize) {
            std::lock_guard guard(cache.lock);
            if (cache.count < kCachedChunks) {
                chunk->next = cache.first;
                cache.first = chunk;
                ++cache.count;
                continue;
            }
        }
        ::operator delete(chunk);
    }
    // A null m_at sends the next Allocate down the slow path rather than into freed memory.
    m_at = nullptr;
    m_end = nullptr;
}

THTMLParser::THTMLParser() = default;

THTMLParser::~THTMLParser()
{
    Source.clear();
    // The items live in the arena, which goes before ItemList: empty the list first.
    ClearItems();
}

void THTMLParser::ClearItems()
{
    // Freeing cannot fail here; the list is emptied in one step.
    ItemList.clear();
    // ItemList's deleters have already run the items' destructors, so the chunks holding them can
    // now go back.
    m_arena.Release();
}

void THTMLParser::ResetState()
{
    ClearItems();
    SegStart = 0;
    SegEnd = 0;
    // A PrevEnd of -1 makes the first text run start at index 0.
    PrevEnd = -1;
    LastTagName.clear();
    m_lastTagStart = -1;
    m_lastTagLen = 0;
    m_lastTagSynced = true;
}

bool THTMLParser::LooksLikeHtml() const
{
    const char *buf = Source.constData();
    const qsizetype n = Source.size();
    // Each pattern is a full search from index 0, so a buffer with none of them is scanned three
    // times.
    return HTMLScan::FindTextCI(buf, n, QByteArrayLiteral("<html"), 0) >= 0
           || HTMLScan::FindTextCI(buf, n, QByteArrayLiteral("<script"), 0) >= 0
           || HTMLScan::FindTextCI(buf, n, QByteArrayLiteral("<body"), 0) >= 0;
}

void THTMLParser::SyncLastTagName()
{
    if (m_lastTagSynced)
        return;
    // Building the QString is put off until LastTagName may be read, before a report and at the
    // end of Parse, instead of at every tag; the name's bytes are taken as Latin-1.
    m_lastTagSynced = true;
    LastTagName = QString::fromLatin1(m_lastTagLen > 0 ? QByteArrayView(Source.constData() + m_lastTagStart,
                                                                          m_lastTagLen)
                                                       : QByteArrayView());
}

void THTMLParser::Report(const QString &message, qsizetype from)
{
    SyncLastTagName();
    // The context is everything from from to the end of Source, or empty when from is at or past
    // the end.
    if (OnError)
        OnError(message, Codec::DecodeWin1250(from < Source.size() ? Source.mid(from) : QByteArray()));
}

template<class T>
T *THTMLParser::Make()
{
    // Placement new into the arena: the object is never deleted, only destroyed by
    // THTMLArenaDelete, and a failed allocation throws before any construction.
    return new (m_arena.Allocate(sizeof(T), alignof(T))) T(&Source);
}

// Inlined: they run once per item of the page, the greater part of a parse.
Q_ALWAYS_INLINE void THTMLParser::EmitText()
{
    // The run lies strictly between PrevEnd, which is the last markup's final byte or -1, and
    // SegStart; PrevEnd 9 and SegStart 15 give 5 bytes, 10 to 14.
    const qsizetype length = SegStart - PrevEnd - 1;
    if (length <= 0)
        return;
    try {
        THTMLText *text = Make<THTMLText>();
        text->SetRange(PrevEnd + 1, int(length));
        ItemList.push_back(THTMLEntryPtr(text));
    } catch (const std::exception &) {
        // Costs only this item.
    }
}

Q_ALWAYS_INLINE void THTMLParser::EmitMarkup(TMarkup kind, qsizetype nameEnd)
{
    // m counts the bytes between the '<' at SegStart and the final byte at SegEnd. For <%x%> at 0,
    // SegEnd is 4, m is 3, and the span is 1 byte at 2. For <!--x--> at 0, SegEnd is 7, m is 6,
    // and the span is 1 byte at 4.
    const qsizetype m = SegEnd - SegStart - 1;
    if (m > 0) {
        try {
            if (kind == TMarkup::ServerScript) {
                THTMLServerScript *script = Make<THTMLServerScript>();
                script->SetRange(SegStart + 2, int(m - 2));
                ItemList.push_back(THTMLEntryPtr(script));
            } else if (kind == TMarkup::Comment) {
                THTMLComment *comment = Make<THTMLComment>();
                comment->SetRange(SegStart + 4, int(m - 5));
                ItemList.push_back(THTMLEntryPtr(comment));
            } else {
                THTMLEntryPtr entry(Make<THTMLTag>());
                auto *tag = static_cast<THTMLTag *>(entry.get());
                // With a handler, the tag is split now into the reused m_params. The result is
                // then copied into one arena block, so the parameters live as long as the items
                // do.
                if (m_tagError) {
                    // The handler hears of keyless parameters in document order.
                    tag->OnError = &m_tagError;
                    m_params.clear();
                    tag->Split(SegStart + 1, int(m), m_params);
                    if (!m_params.empty()) {
                        void *at = m_arena.Allocate(m_params.size() * sizeof(THTMLParam), alignof(THTMLParam));
                        // uninitialized_copy returns the end of the copied range; subtracting the
                        // count gives its start.
                        tag->Params.m_first = std::uninitialized_copy(m_params.cbegin(), m_params.cend(),
                                                                      static_cast<THTMLParam *>(at))
                                              - m_params.size();
                        tag->Params.m_count = m_params.size();
                    }
                } else {
                    // Without a handler, only Whole and Name are set. A tag with no unquoted white
                    // space has no parameters and nothing pending.
                    tag->Whole.SetRange(SegStart + 1, int(m));
                    if (nameEnd < 0) {
                        tag->Name.SetRange(SegStart + 1, int(m));
                    } else {
                        tag->Name.SetRange(SegStart + 1, int(nameEnd - SegStart - 1));
                        tag->Params.m_pending = tag;
                    }
                }
                // The name is remembered as a byte range; LastTagName is rebuilt from it only when
                // synced.
                m_lastTagStart = tag->Name.Start;
                m_lastTagLen = tag->Name.Len;
                m_lastTagSynced = false;
                ItemList.push_back(std::move(entry));
            }
        } catch (const std::exception &) {
            // A failure while building one item drops only that item.
        }
    }
    // Runs whether or not an item was built, so the scan always moves past this markup.
    SegStart = SegEnd;
    PrevEnd = SegEnd;
}

void THTMLParser::Parse()
{
    using namespace HTMLScan;
    ResetState();
    const qsizetype n = Source.size();
    if (n == 0)
        return;
    // A handler that sees LastTagName as it would be had it been set at every tag.
    if (OnError)
        m_tagError = [this](const QString &message, const QString &context) {
            SyncLastTagName();
            OnError(message, context);
        };
    else
        m_tagError = nullptr;
    // Untouched capacity costs no memory; this is enough for dense markup.
    ItemList.reserve(size_t(n / 8 + 16));
    // A buffer with none of the three markers becomes one text item covering all n bytes.
    if (!LooksLikeHtml()) {
        SegStart = n;
        EmitText();
        return;
    }
    const char *buf = Source.constData();
    for (;;) {
        if (SegStart < n && buf[SegStart] == '<') {
            const qsizetype next = SegStart + 1;
            TMarkup kind = TMarkup::Tag;
            qsizetype nameEnd = -1;
            if (next < n && buf[next] == '%') {
                kind = TMarkup::ServerScript;
                // FindTextCI returns the '%' of "%>", so adding 1 makes SegEnd its '>'; likewise,
                // adding 2 below lands on the '>' of "-->".
                SegEnd = FindTextCI(buf, n, QByteArrayLiteral("%>"), SegStart + 2);
                if (SegEnd >= 0)
                    SegEnd += 1;
            } else if (next < n && buf[next] == '!' && StartsWithCI(buf, n, next, "!--")) {
                kind = TMarkup::Comment;
                SegEnd = FindTextCI(buf, n, QByteArrayLiteral("-->"), SegStart + 2);
                if (SegEnd >= 0)
                    SegEnd += 2;
            } else {
                // A ">" inside a quoted value does not end the tag; the name
                // ends at the first white space outside quotes.
                SegEnd = TagEnd(buf, n, next, &nameEnd);
            }
            // Unterminated markup ends the parse, and the bytes from SegStart on become no item.
            if (SegEnd < 0) {
                Report(QStringLiteral("> not found"), SegStart);
                break;
            }
            EmitMarkup(kind, nameEnd);
            continue;
        }
        // Script and style bodies are raw text up to their end tag.
        const char *name = buf + m_lastTagStart;
        // Before any tag, m_lastTagLen is 0, so neither name test matches. After <script>, the
        // body up to "</script" becomes one text item, and the next pass reads that end tag as
        // markup.
        if (m_lastTagLen == 6 && StartsWithCI(name, 6, 0, "script")) {
            SegStart = FindTextCI(buf, n, QByteArrayLiteral("</script"), SegEnd + 1);
            if (SegStart < 0) {
                Report(QStringLiteral("</script> not match"), SegEnd + 1);
                break;
            }
        } else if (m_lastTagLen == 5 && StartsWithCI(name, 5, 0, "style")) {
            SegStart = FindTextCI(buf, n, QByteArrayLiteral("</style"), SegEnd + 1);
            if (SegStart < 0) {
                Report(QStringLiteral("</style> not match"), SegEnd + 1);
                break;
            }
        } else {
            // On the first pass, SegEnd is 0 and buf[0] is known not to be '<', so starting at 1
            // misses nothing.
            SegStart = NextLt(buf, n, SegEnd + 1);
            if (SegStart < 0) {
                // With no further '<', the rest up to n is the last text run.
                SegStart = n;
                EmitText();
                break;
            }
        }
        EmitText();
    }
    // Leaves LastTagName as the name of the last tag seen.
    SyncLastTagName();
}

