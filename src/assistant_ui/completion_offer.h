// What the workspace asks of the code assistant's popup while the user types
// in the page's editor. The popup implements it; the start of the program
// hands it to the workspace, which thus never looks the popup up.
#pragma once

class QKeyEvent;

class TCompletionOffer
{
public:
    virtual ~TCompletionOffer() = default;

    // Recomputes the words for the caret; byRequest (Ctrl+Space) offers
    // them anywhere, typing only where an offer helps.
    virtual void RefreshOffer(bool byRequest) = 0;
    // Shows the popup when the last refresh found words, hides it
    // otherwise; either way that refresh is answered.
    virtual void AnswerShowRequest() = 0;
    // Forgets the last refresh's words without showing or hiding anything.
    virtual void DropShowRequest() = 0;
    // The editor's key while the popup is shown; true when it used the key up.
    virtual bool EditorKeyDown(QKeyEvent *event) = 0;
    virtual void HideOffer() = 0;
    virtual bool OfferShown() const = 0;
};
