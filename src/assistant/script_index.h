// Where the script, style, PHP and ASP blocks and the variables made with
// "new" are in an editor's document, kept up to date change by change: the code assistant
// asks at every keystroke, and reading the whole text each time would cost
// time in proportion to the page.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

#include <QTextDocument>

class TScriptIndex : public QObject
{
    Q_OBJECT

public:
    explicit TScriptIndex(QTextDocument *document, QObject *parent = nullptr);

    QTextDocument *Document() const { return m_document; }

    // What kind of block a position lies in. A SCRIPT block runs from the
    // "<" of its start tag to the "<" of its end tag, in any letter case; its
    // language comes from the type (or language) written on the start tag's
    // line. A PHP block runs from "<?" (not "<?xml") to "?>", an ASP block
    // from "<%" to "%>"; they win over the script or style block around them.
    enum class TBlock { None, JavaScript, VbScript, OtherScript, Style, Php, Asp };
    TBlock BlockAt(int position) const;

    // True when position (a document position: a line break counts one)
    // lies in a SCRIPT block of JavaScript.
    bool InScriptBlock(int position) const;

    // The language a SCRIPT start tag's text names by its type or language
    // attribute; JavaScript when it names none.
    static TBlock ScriptLanguage(QStringView startTag);

    // True when the text assigns "new" type(…) to the variable name, as in
    // "img=new Image(" or "var img = new Image(" (or "x = await fetch(…)",
    // type "response"). Both lower-case; the text is compared without
    // regard to case.
    bool CreatedWithNew(const QString &name, const QString &type) const;

private:
    enum class TMarkKind { Open, Close, StyleOpen, StyleClose, PhpOpen, PhpClose, AspOpen, AspClose, New };
    struct TMark {
        int position;
        TMarkKind kind;
        QString name; // TMarkKind::New: variable and type, lower-cased
        QString type;
        TBlock language = TBlock::JavaScript; // TMarkKind::Open
    };

    // The marks of one family, by position. Those from m_shiftFrom on lie
    // m_shift past their stored position, so an edit moves every later mark
    // at once; only the marks between it and the previous edit are settled.
    class TMarkList
    {
    public:
        size_t Size() const { return m_marks.size(); }
        int Position(size_t k) const { return m_marks[k].position + (k >= m_shiftFrom ? m_shift : 0); }
        const TMark &At(size_t k) const { return m_marks[k]; }
        // The first mark at or after position, looking from index from on.
        size_t LowerBound(int position, size_t from = 0) const;
        // The last mark before position, or -1.
        qsizetype LastBefore(int position) const { return qsizetype(LowerBound(position)) - 1; }
        // Every mark from index from on moves by delta.
        void Shift(size_t from, int delta);
        // Marks [begin, end) become fresh (true positions, in order).
        void Replace(size_t begin, size_t end, std::vector<TMark> fresh);

    private:
        void Settle(size_t upTo);

        std::vector<TMark> m_marks;
        size_t m_shiftFrom = 0;
        int m_shift = 0;
    };
    // Each family answers its question with one search: the last script
    // start or end before a position, the last style start or end, and so on.
    enum TFamily { ScriptFamily, StyleFamily, PhpFamily, AspFamily, CreatedFamily, FamilyCount };
    static TFamily FamilyOf(TMarkKind kind);

    void Changed(int position, int removed, int added);
    // Marks of the blocks from the one holding from to the one holding to.
    std::vector<TMark> Scan(int from, int to) const;
    void Take(std::vector<TMark> marks, const std::array<size_t, FamilyCount> &begin,
              const std::array<size_t, FamilyCount> &end);

    QPointer<QTextDocument> m_document;
    std::array<TMarkList, FamilyCount> m_marks;
};
