/*
 * Builds the matcher for one query: plain text found with QString::indexOf, or a PCRE expression
 * prefixed so that CR, LF and CR LF all end a line. Alongside, it prepares a byte prefilter for
 * the file searcher: the byte strings a file must hold, whether their ASCII case is folded, and
 * whether every match stays on one line. Next finds one match from a position and FindAll chains
 * it from each match's end. Replacement and ReplacementError share one walker over the replacement
 * text, so both read group references the same way. The TextMatch helpers judge a pattern from its
 * text alone.
 */
#include "search/text_matcher.h"

#include "io/codec.h"

#include <utility>

namespace {

// CR, LF and CR LF all end a line for ^, $ and the dot, as they do in the
// editor and in the files it reads.
const QString kNewlinePrefix = QStringLiteral("(*ANYCRLF)");

bool IsAscii(QStringView s)
{
    for (QChar c : s) {
        // From 0x80 up, UTF-8 and Windows-1250 write a character differently from the single
        // Latin-1 byte that toLatin1 gives, so only below it can one byte string serve every
        // encoding.
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The longest piece of s made of ASCII characters only.
QString LongestAsciiRun(QStringView s)
{
    qsizetype bestStart = 0, bestLength = 0, start = 0;
    // The loop runs one step past the end so that the last run is closed too; start then jumps
    // past each non-ASCII character. Example: "ab€cde" closes "ab" (length 2) at i=2 and "cde"
    // (length 3) at i=6, giving "cde". On a tie the earlier run stays, because the test is strict.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i].unicode() >= 0x80) {
            if (i - start > bestLength) {
                bestStart = start;
                bestLength = i - start;
            }
            start = i + 1;
        }
    }
    return s.mid(bestStart, bestLength).toString();
}

// Group number at with[i...] (one or two digits, the longer only when such a
// group can exist); *used gets the digits taken.
int GroupNumber(const QString &with, qsizetype i, int groupCount, int *used)
{
    const int first = with[i].digitValue();
    // Example with groupCount 3: "$12" gives group 1 and leaves "2" as literal text. With
    // groupCount 12 the same text gives group 12.
    if (i + 1 < with.size() && with[i + 1].isDigit()) {
        const int two = first * 10 + with[i + 1].digitValue();
        if (two <= groupCount) {
            *used = 2;
            return two;
        }
    }
    *used = 1;
    return first;
}

// Walks a replacement text, calling literal(text) and group(n) in order.
template <typename Literal, typename Group>
void WalkReplacement(const QString &with, int groupCount, Literal literal, Group group)
{
    // Literal text gathers here between group references, so each literal call receives one whole
    // run.
    QString pending;
    for (qsizetype i = 0; i < with.size(); ++i) {
        const QChar c = with[i];
        const bool hasNext = i + 1 < with.size();
        // A doubled sign becomes one sign and both characters are taken. So "$$1" yields the text
        // "$1", not group 1.
        if ((c == u'\\' || c == u'$') && hasNext && with[i + 1] == c) {
            pending += c;
            ++i;
            continue;
        }
        if ((c == u'\\' || c == u'$') && hasNext && with[i + 1].isDigit()) {
            int used = 1;
            // After this, i += used and the loop's ++i step over the sign and all of its digits.
            const int n = GroupNumber(with, i + 1, groupCount, &used);
            // The pending text goes out before the group and is emptied by std::exchange, so the
            // output keeps the order of with.
            literal(std::exchange(pending, QString()));
            group(n);
            i += used;
            continue;
        }
        if (c == u'$' && hasNext && with[i + 1] == u'{') {
            const qsizetype close = with.indexOf(u'}', i + 2);
            bool ok = false;
            // indexOf gives -1 when there is no "}". That case, or braces not holding a number,
            // falls through and keeps "$" as text. A number in braces is taken even when it is
            // above groupCount.
            const int n = close > 0 ? QStringView(with).mid(i + 2, close - i - 2).toInt(&ok) : -1;
            if (ok && n >= 0) {
                literal(std::exchange(pending, QString()));
                group(n);
                i = close;
                continue;
            }
        }
        pending += c;
    }
    // The last literal is passed even when it is empty.
    literal(pending);
}

} // namespace

TTextMatcher::TTextMatcher(const TSearchQuery &query) : m_query(query)
{
    // A regular expression with empty text is not compiled; IsValid then fails on the empty text
    // alone.
    if (m_query.regex && !m_query.text.isEmpty()) {
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption
                                                     | QRegularExpression::MultilineOption;
        if (!m_query.matchCase)
            options |= QRegularExpression::CaseInsensitiveOption;
        // The user's pattern follows the 10-character prefix, so PCRE's error offset counts the
        // prefix too.
        m_re.setPattern(kNewlinePrefix + m_query.text);
        m_re.setPatternOptions(options);
        // The offset is moved back into the user's pattern: 13 in the compiled text becomes 3,
        // which CzechRegexError shows as position 4.
        if (!m_re.isValid())
            m_error = TextMatch::CzechRegexError(m_re.errorString(),
                                                 m_re.patternErrorOffset() - kNewlinePrefix.size());
        else
            m_re.optimize();
    }
    // For an invalid query m_required stays empty and m_lineLocal false, so no prefilter is
    // claimed.
    if (IsValid())
        PrepareRequiredBytes();
}

void TTextMatcher::PrepareRequiredBytes()
{
    const QString &t = m_query.text;
    if (!m_query.regex) {
        // Plain text without CR, LF or U+2029 cannot match across a line.
        m_lineLocal = !t.contains(u'\n') && !t.contains(u'\r') && !t.contains(QChar::ParagraphSeparator);
        // ASCII text has the same bytes in UTF-8 and Windows-1250. Folding the case of ASCII
        // letters covers a search that ignores case.
        if (IsAscii(t)) {
            m_required = {t.toLatin1()};
            m_foldBytes = !m_query.matchCase;
        } else if (m_query.matchCase) {
            // The text as either encoding writes it.
            m_required = {t.toUtf8()};
            QByteArray win;
            bool encodable = true;
            // Encodes to Windows-1250 one character at a time. If any character has no byte there,
            // only the UTF-8 form is required.
            for (QChar c : t) {
                unsigned char b;
                if (!Codec::UnicodeToWin1250(c.unicode(), &b)) {
                    encodable = false;
                    break;
                }
                win += char(b);
            }
            if (encodable)
                m_required << win;
        } else {
            // Other letters change their bytes with their case; the ASCII
            // part of the text does not.
            const QString run = LongestAsciiRun(t);
            if (!run.isEmpty()) {
                m_required = {run.toLatin1()};
                m_foldBytes = true;
            }
        }
        // Lines can be picked out only by the required bytes, so without them the line-local flag
        // is dropped.
        if (m_required.isEmpty())
            m_lineLocal = false;
        return;
    }
    // Example: "foo\d+bar" gives "foo". \d ends "foo", and "bar" is not longer, so it does not
    // replace it. Without such a run neither the bytes nor line-locality are claimed.
    const QString run = LongestAsciiRun(TextMatch::RequiredLiteral(t));
    if (!run.isEmpty()) {
        m_required = {run.toLatin1()};
        m_foldBytes = !m_query.matchCase;
        m_lineLocal = !TextMatch::MaySpanLines(t);
    }
}

// Each side must be a text end or a non-word character. "cat" at 4 in "the cats" fails, because
// "s" follows.
bool TTextMatcher::Boundaries(QStringView text, qsizetype start, qsizetype length) const
{
    const qsizetype after = start + length;
    return (start == 0 || !TextMatch::IsWordChar(text[start - 1]))
           && (after >= text.size() || !TextMatch::IsWordChar(text[after]));
}

TTextMatch TTextMatcher::Next(QStringView text, qsizetype from) const
{
    TTextMatch none;
    none.start = -1;
    if (!IsValid())
        return none;
    if (!m_query.regex) {
        const Qt::CaseSensitivity cs = m_query.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // A candidate that fails the whole-word test is retried one character on, so a word that
        // starts inside a rejected one is still found.
        while (from <= text.size()) {
            const qsizetype at = text.indexOf(m_query.text, from, cs);
            if (at < 0)
                return none;
            if (!m_query.wholeWord || Boundaries(text, at, m_query.text.size()))
                return {at, m_query.text.size(), {}};
            from = at + 1;
        }
        return none;
    }
    while (from <= text.size()) {
        const QRegularExpressionMatch m = m_re.match(text, from);
        if (!m.hasMatch())
            return none;
        const qsizetype at = m.capturedStart(0);
        const qsizetype length = m.capturedLength(0);
        // Empty matches and those failing the whole-word test restart one character later. The
        // whole text stays passed with an offset, so ^ and look-behinds still see what lies before
        // from.
        if (length == 0 || (m_query.wholeWord && !Boundaries(text, at, length))) {
            from = at + 1;
            continue;
        }
        TTextMatch found{at, length, {}};
        // Groups run from 0 to lastCapturedIndex. Groups after that are absent, and Replacement
        // puts nothing in their place.
        for (int g = 0; g <= m.lastCapturedIndex(); ++g)
            found.groups << m.captured(g);
        return found;
    }
    return none;
}

QList<TTextMatch> TTextMatcher::FindAll(QStringView text) const
{
    QList<TTextMatch> all;
    qsizetype from = 0;
    for (;;) {
        TTextMatch m = Next(text, from);
        if (m.start < 0)
            break;
        // The next search starts at the match's end, so matches never overlap: "aa" in "aaaa" is
        // found at 0 and 2. Next never returns an empty match, so the loop always advances.
        from = m.start + m.length;
        all << std::move(m);
    }
    return all;
}

QString TTextMatcher::Replacement(const QString &with, const TTextMatch &match) const
{
    if (!m_query.regex)
        return with;
    QString out;
    WalkReplacement(
        with, m_re.captureCount(), [&](const QString &piece) { out += piece; },
        [&](int n) {
            // A group the match lacks adds nothing, not an error.
            if (n < match.groups.size())
                out += match.groups[n];
        });
    return out;
}

QString TTextMatcher::ReplacementError(const QString &with) const
{
    if (!m_query.regex || !m_re.isValid())
        return {};
    const int count = m_re.captureCount();
    int missing = -1;
    WalkReplacement(
        with, count, [](const QString &) {},
        [&](int n) {
            // Only the first number above count is kept. Because GroupNumber takes two digits only
            // when that group exists, "$12" against one group reads as group 1 and "2", with no
            // error. "$5" or "${5}" against one group is reported as 5.
            if (n > count && missing < 0)
                missing = n;
        });
    if (missing < 0)
        return {};
    return QStringLiteral("Náhrada odkazuje na skupinu %1, výraz má skupin jen %2.").arg(missing).arg(count);
}

namespace TextMatch {

QString CzechRegexError(const QString &pcreMessage, qsizetype offset)
{
    static const QList<std::pair<const char *, const char *>> known = {
        {"missing closing parenthesis", "chybí uzavírací závorka „)“"},
        {"missing terminating ] for character class", "chybí uzavírací hranatá závorka „]“"},
        {"quantifier does not follow a repeatable item", "opakování (*, +, ? nebo {}) nemá co opakovat"},
        {"unmatched closing parenthesis", "přebývá uzavírací závorka „)“"},
        {"\\ at end of pattern", "výraz končí zpětným lomítkem"},
        {"range out of order in character class", "rozsah ve třídě znaků je obráceně (například z-a)"},
        {"reference to non-existent subpattern", "odkaz na skupinu, která ve výrazu není"},
        {"number too big in {} quantifier", "příliš velké číslo v opakování {}"},
        {"numbers out of order in {} quantifier", "čísla v opakování {} jsou obráceně"},
        {"unrecognized character follows \\", "za zpětným lomítkem je neznámý znak"},
        {"lookbehind assertion is not fixed length", "pohled zpět musí mít pevnou délku"},
        {"missing ) after (?# comment", "komentář (?# není uzavřen závorkou „)“"},
        {"unrecognized character after (? or (?-", "neznámý znak za „(?“"},
        {"POSIX named classes are supported only within a class", "třídy POSIX patří do hranatých závorek"},
        {"escape sequence is invalid in character class", "tato sekvence do třídy znaků nepatří"},
    };
    QString what;
    // The table is checked in order, and the first English phrase found anywhere in the message,
    // in any letter case, wins. An unknown message is shown as PCRE gave it.
    for (const auto &[english, czech] : known) {
        if (pcreMessage.contains(QLatin1String(english), Qt::CaseInsensitive)) {
            what = QString::fromUtf8(czech);
            break;
        }
    }
    if (what.isEmpty())
        what = QStringLiteral("výraz nelze přeložit (%1)").arg(pcreMessage);
    // A negative offset is clamped to 0 before the 1 is added, so the position shown is never
    // below 1.
    return QStringLiteral("Chybný regulární výraz na pozici %1: %2.").arg(std::max<qsizetype>(offset, 0) + 1).arg(what);
}

bool MaySpanLines(const QString &pattern)
{
    // Escapes and classes that can stand for CR or LF, anchors that mean the
    // text's ends rather than a line's, and options that change either.
    static const char *const risky[] = {"\\s", "\\n", "\\r", "\\R", "\\v", "\\W", "\\D", "\\H",
                                        "\\V", "\\x", "\\0", "\\c", "\\o", "\\p", "\\P", "\\X",
                                        "\\C", "\\A", "\\Z", "\\z", "\\G", "\\e", "\\f", "\\u",
                                        "[^", "(?", "(*", "\\Q"};
    // These are plain substring tests, so they can only over-report. A risky sequence inside a
    // class or after an escaped backslash still gives true, which costs speed but not correctness.
    for (const char *r : risky) {
        if (pattern.contains(QLatin1String(r)))
            return true;
    }
    // An octal or back reference (\1) may repeat a break a group took.
    static const QRegularExpression digitEscape(QStringLiteral("\\\\[0-9]"));
    // The expression finds a backslash followed by a digit. Raw CR or LF characters in the pattern
    // count as well.
    return pattern.contains(digitEscape) || pattern.contains(u'\n') || pattern.contains(u'\r');
}

QString RequiredLiteral(const QString &pattern)
{
    // current is the literal run being read and best the longest one closed so far. Anything that
    // could make a character optional ends the run or gives up.
    const qsizetype n = pattern.size();
    QString best, current;
    const auto flush = [&] {
        if (current.size() > best.size())
            best = current;
        current.clear();
    };
    // From a "[" to after its "]" ("[]…]" and "[^]…]" hold a literal "]").
    const auto skipClass = [&](qsizetype &i) {
        ++i;
        if (i < n && pattern[i] == u'^')
            ++i;
        if (i < n && pattern[i] == u']')
            ++i;
        while (i < n && pattern[i] != u']')
            i += pattern[i] == u'\\' ? 2 : 1;
        ++i;
    };
    // Lazy and possessive marks after a quantifier change nothing here.
    const auto skipQuantifierSuffix = [&](qsizetype &i) {
        while (i < n && (pattern[i] == u'?' || pattern[i] == u'+'))
            ++i;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            if (i + 1 >= n)
                return {};
            const QChar d = pattern[i + 1];
            i += 2;
            // An escaped ASCII character that is not a letter or digit stands for itself: "\."
            // adds ".".
            if (d.unicode() < 0x80 && !d.isLetterOrNumber()) {
                current += d;
                continue;
            }
            // Classes and anchors end a run; any other escape (\x41, \Q,
            // \p{..}) could stand for anything, so nothing is claimed.
            if (!QStringLiteral("dDwWsSbBhHvVRAzZGntrfe").contains(d))
                return {};
            flush();
            continue;
        }
        if (c == u'[') {
            flush();
            skipClass(i);
            continue;
        }
        if (c == u'(') {
            // "(?:" is let through; "(*", and "(?" followed by anything else, give up.
            if (i + 1 < n && (pattern[i + 1] == u'*' || (pattern[i + 1] == u'?' && (i + 2 >= n || pattern[i + 2] != u':'))))
                return {}; // options, look-arounds, verbs: not worth guessing
            flush();
            // A group is skipped as a whole, with classes and escapes inside stepped over, and
            // nothing inside it is claimed: it may hold alternatives or be repeated away.
            int depth = 0;
            while (i < n) {
                const QChar g = pattern[i];
                if (g == u'\\') {
                    i += 2;
                    continue;
                }
                if (g == u'[') {
                    skipClass(i);
                    continue;
                }
                if (g == u'(')
                    ++depth;
                else if (g == u')' && --depth == 0) {
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        // Groups are consumed whole, so only a top-level "|" or ")" arrives here, and neither
        // leaves one piece every match must hold.
        if (c == u')' || c == u'|')
            return {}; // an alternative at the top: no single required piece
        if (c == u'*' || c == u'?') {
            // * and ? make the previous character optional, so it leaves the run: "abc?d" gives
            // "ab". After a class or group the run is already empty and nothing is cut.
            if (!current.isEmpty())
                current.chop(1);
            flush();
            ++i;
            skipQuantifierSuffix(i);
            continue;
        }
        if (c == u'+') {
            // + keeps the previous character, which occurs at least once, but ends the run because
            // repeats may follow: "ab+c" gives "ab".
            flush();
            ++i;
            skipQuantifierSuffix(i);
            continue;
        }
        if (c == u'{') {
            const qsizetype close = pattern.indexOf(u'}', i);
            const QStringView inside = close > i ? QStringView(pattern).mid(i + 1, close - i - 1) : QStringView();
            bool ok = false;
            // Only the minimum counts. With {0} or {0,n} the previous character goes, so
            // "ab{0,2}c" gives "a". A brace without "}" or a number is taken as a literal
            // character.
            const int min = inside.split(u',').value(0).toInt(&ok);
            if (ok) {
                if (min == 0 && !current.isEmpty())
                    current.chop(1);
                flush();
                i = close + 1;
                skipQuantifierSuffix(i);
                continue;
            }
            current += c;
            ++i;
            continue;
        }
        // The dot and the anchors stand for no fixed character, so they only end the run.
        if (c == u'.' || c == u'^' || c == u'$') {
            flush();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return best;
}

} // namespace TextMatch
