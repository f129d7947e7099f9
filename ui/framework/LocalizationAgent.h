#pragma once
// Localised labels. A LocalizationAgent sits on a text label's object and keeps what the label
// shows in the player's language: the key (the English wording), a prefix and a suffix put
// around the translation, format arguments ({0}, {1}, ...) and a rich-text style. Translations
// come from the data facade (the configuration's table wins over the built-in one; a key found
// in neither shows as itself). Arguments are applied after the prefix and suffix are added, so
// a placeholder in either is replaced too. A downloaded translation is a pattern like any
// other: a malformed one is shown as it stands, never a crash.
//
// Template settings: textKey, useTextContentForKey, doOnAwake, textStyle (0..6), prefix,
// suffix, param (a list of texts). The template name is "LocalizationAgent".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "ui/framework/UITextTools.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Game::UI {

class LocalizationAgent : public engine::Component {
public:
    std::string textKey;
    bool useTextContentForKey = false;
    bool doOnAwake = false;
    UITextTools::TextStyle textStyle = UITextTools::TextStyle::None;
    std::string prefix;
    std::string suffix;
    std::vector<std::string> param;

    // Writes the stored key, prefix, suffix and arguments again (nothing for an empty key).
    void DoLocalization();
    // Stores all four, then writes the translation into the label; a key without text leaves
    // the label as it is.
    void SetText(const std::string& prefix, const std::string& key, const std::string& suffix,
                 const std::vector<std::string>& args);
    void SetText(const std::string& key, const std::vector<std::string>& args) {
        SetText({}, key, {}, args);
    }
    std::string GetText(const std::string& key) const;

    static const engine::ComponentFields<LocalizationAgent>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;

private:
    engine::UIText* Label();

    engine::WeakRef<engine::UIText> m_Label;
    bool m_IsInit = false;
    bool m_IsGetTextKeyOnLabel = false;
    bool m_IsDoneOnAwake = false;
};

// Localisation on any label: the label's agent (added when missing) takes the text.
class LocalizationMethodExtends {
public:
    static void SetLocalizationText(engine::UIText* label, const std::string& key,
                                    const std::vector<std::string>& args = {});
    static void SetLocalizationText(engine::UIText* label, const std::string& prefix,
                                    const std::string& key, const std::string& suffix,
                                    const std::vector<std::string>& args = {});
};

}  // namespace Game::UI
