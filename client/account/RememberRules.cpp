/*
 * Applies the two remember rules in the order the trigger needs, saves texts only for the boxes
 * left ticked, and derives what the dialog shows from the saved values.
 */
#include "RememberRules.h"

#include "AccountText.h"

namespace {

void IdRule(RememberBoxes& boxes) {
    if (!boxes.saveId) {
        boxes.savePw = false;
    }
}

void PwRule(RememberBoxes& boxes) {
    if (boxes.savePw) {
        boxes.saveId = true;
    }
}

} // namespace

RememberResult ApplyRememberRules(RememberTrigger trigger, RememberBoxes boxes, const std::string& id,
                                  const std::string& pw) {
    // For example, boxes {id off, pw on}: a password-box click ticks the identifier box, giving
    // {on, on}; an identifier-box click unticks the password box, giving {off, off}.
    if (trigger == RememberTrigger::PwBoxClicked) {
        PwRule(boxes);
        IdRule(boxes);
    } else {
        IdRule(boxes);
        PwRule(boxes);
    }
    RememberResult result;
    result.boxes = boxes;
    result.saved.isSaveId = boxes.saveId ? 1 : 0;
    result.saved.isSavePw = boxes.savePw ? 1 : 0;
    // The text of an unticked box is saved as "", so it is forgotten.
    result.saved.id = boxes.saveId ? TrimText(id) : std::string();
    result.saved.pw = boxes.savePw ? TrimText(pw) : std::string();
    return result;
}

ShownCredential CredentialToShow(const SavedCredential& saved) {
    ShownCredential shown;
    // A set flag with an empty text shows nothing and leaves its box unticked.
    if (saved.isSaveId != 0 && !saved.id.empty()) {
        shown.boxes.saveId = true;
        shown.id = saved.id;
    }
    if (saved.isSavePw != 0 && !saved.pw.empty()) {
        shown.boxes.savePw = true;
        shown.pw = saved.pw;
    }
    return shown;
}
