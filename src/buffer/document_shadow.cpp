#include "buffer/document_shadow.h"

#include "buffer/line_joins.h"

#include <QTextCursor>
#include <QTextDocument>

TDocumentShadow::TDocumentShadow(QTextDocument *document)
    : QObject(document), m_document(document), m_version(document->toRawText())
{
    // A document reports its changes only once it has a layout; an editor's
    // has one, a bare document gets the default one here.
    document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this, &TDocumentShadow::ContentsChange);
}

TDocumentShadow *TDocumentShadow::Of(const QTextDocument *document)
{
    return document ? document->findChild<TDocumentShadow *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TDocumentShadow::Apply(qsizetype pos, qsizetype removed, const QString &inserted)
{
    // The flat text kept for the version left is not needed any more.
    m_version.ReleaseFlat();
    m_version = m_version.Replaced(pos, removed, inserted);
    emit Changed(int(pos), int(removed), int(inserted.size()));
}

void TDocumentShadow::ContentsChange(int position, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved)
    // The document counts its final block's separator in some reports (a
    // whole text set, the first character typed), and clearing reports the
    // new empty block before the removal: what the text lost and gained
    // follows from the lengths before and after.
    TLineJoins *joins = TLineJoins::Of(m_document);
    // Placing or removing the joins of a long line changes no text.
    if (joins && joins->Internal())
        return;
    const qsizetype length = m_document->characterCount() - 1;
    const qsizetype added = std::min<qsizetype>(charsAdded, length - position);
    // With joins the old length of the document is not the text's: the
    // joins tell the change from what the document holds now.
    const qsizetype before = m_version.Length();
    const qsizetype removed = before - length + added;
    if (position < 0 || added < 0 || (!joins && (removed < 0 || position + removed > before))) {
        Resync();
        return;
    }
    QString inserted;
    if (added > 0) {
        QTextCursor c(m_document);
        c.setPosition(position);
        c.setPosition(int(position + added), QTextCursor::KeepAnchor);
        inserted = c.selectedText();
        if (inserted.size() != added) {
            Resync();
            return;
        }
    }
    if (joins) {
        const TLineJoins::TModelChange change = joins->Edited(position, inserted, m_version);
        if (change.unsound)
            Resync();
        else if (!change.none)
            Apply(change.pos, change.removed, change.inserted);
        return;
    }
    // Colouring reports its lines as changed with the same characters.
    if (removed == added && m_version.Mid(position, removed) == inserted)
        return;
    Apply(position, removed, inserted);
}

void TDocumentShadow::Resync()
{
    ++m_resyncs;
    const qsizetype before = m_version.Length();
    m_version.ReleaseFlat();
    QString raw = m_document->toRawText();
    // The joins of long lines are no characters of the text.
    if (TLineJoins *joins = TLineJoins::Of(m_document)) {
        const std::vector<int> &at = joins->Positions();
        bool sound = true;
        for (int p : at)
            sound = sound && p < raw.size() && raw[p] == QChar::ParagraphSeparator;
        if (sound) {
            for (auto it = at.rbegin(); it != at.rend(); ++it)
                raw.remove(*it, 1);
        } else {
            // Joins that no longer match the document: every separator is
            // taken for a line end rather than any text dropped.
            joins->Clear();
        }
    }
    m_version = TTextRope(raw);
    emit Changed(0, int(before), int(m_version.Length()));
}
