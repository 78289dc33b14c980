// The code assistant's completion popup: a borderless list next to the
// caret of the main source editor, filled from the vocabulary as the user
// types, and the insertion of the chosen word.
#pragma once

#include "assistant_ui/completion_offer.h"

#include <QWidget>

class QKeyEvent;
class QTableWidget;
class TScriptIndex;

class TCodeassistant : public QWidget, public TCompletionOffer
{
    Q_OBJECT

public:
    explicit TCodeassistant(QWidget *parent = nullptr);

    // One column of candidate words; "žádné" before any were collected.
    QTableWidget *Grid = nullptr;

    // Recomputes the candidates for the caret of the main editor and places
    // the popup below the caret. Requests the popup (ShowRequested) when
    // there are candidates and the assistant is switched on; the workspace
    // answers the request at the next caret move. Typing opens it only
    // where an offer helps (Assist::OpensByItself); byRequest (Ctrl+Space)
    // opens it anywhere.
    void ShowCodeAssistant(bool byRequest = false);
    // Replaces the word typed left of the editor's last caret offset by the
    // list's selected candidate.
    void InsertCandidate();
    // The list's keys; *handled keeps them from the list itself.
    void GridKeyDown(QKeyEvent *event, bool *handled);
    void GridDblClick();
    // The editor's keys while the popup is shown: Enter and Tab take the
    // word only when part of it was typed or a row was chosen (else the
    // popup closes and the key does its usual work), Down goes into the
    // list. True when the popup used the key up.
    bool EditorKeyDown(QKeyEvent *event) override;
    // Enter or Tab would take the selected word now.
    bool KeyTakesWord() const;

    // The rows' words.
    QStringList Candidates() const;
    // Shows (without taking the focus) or hides the popup.
    void SetShown(bool shown);
    // The list has the keyboard focus.
    bool ListHasFocus() const;
    // Back to the single row "žádné".
    void ResetList();
    // The last refresh found words to offer, not yet shown or dropped.
    bool ShowRequested() const { return m_showRequest; }

    // The workspace's side (see TCompletionOffer).
    void RefreshOffer(bool byRequest) override;
    void AnswerShowRequest() override;
    void DropShowRequest() override;
    void HideOffer() override;
    bool OfferShown() const override;

    // Gives the list the keyboard focus (the popup must be shown).
    void FocusList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SetCandidates(const QStringList &words);
    // Hidden, the main editor focused with its caret at its LastCaretOffset.
    void BackToEditor(bool restoreCaret);
    void Place();
    TScriptIndex *Index();

    TScriptIndex *m_index = nullptr;
    bool m_listWanted = false; // the list was given the focus on purpose
    bool m_rowChosen = false;  // the user moved in the list or clicked a row
    bool m_showRequest = false; // shown or hidden at the next caret move or Ctrl+Space
    QStringList m_candidates;
};

// Gives the popup's list the keyboard focus; the editor's caret stays.
void FocusAssistList();
// Loads the vocabulary file into CodeVocabulary; a file that cannot be read
// is reported in Czech and leaves the previous vocabulary.
void ReloadCodeVocabulary();
// ProgramDir + the inspector's check-attribute list.
QString CheckIndexPath();

// The completion popup: its one instance, made and deleted by the start of
// the program (null before and after).
TCodeassistant *CodeAssistantPopup();
