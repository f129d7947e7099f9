/*
 * Looks up the translation of a key, adds prefix, suffix, arguments and style, and writes the
 * result to the UIText on the same object. Awake, DoLocalization and the static helpers all end in
 * the four-argument SetText, which stores its inputs before it writes, so DoLocalization can later
 * repeat the same text from the fields. One field table gives the settings their names, setters
 * and JSON checks and also drives cloning.
 */
#include "ui/framework/LocalizationAgent.h"

#include <stdexcept>

#include "engine/templates/ComponentFields.h"
#include "game/common/DataHelper.h"
#include "runtime/Format.h"

namespace Game::UI {

namespace {

std::string ReadText(const nlohmann::json& v, const char* key) {
    if (!v.is_string()) {
        throw std::runtime_error(std::string(key) + " must be a text");
    }
    return v.get<std::string>();
}

// An empty list is valid and gives no arguments. One entry that is not a string rejects the whole
// list.
std::vector<std::string> ReadTexts(const nlohmann::json& v) {
    if (!v.is_array()) {
        throw std::runtime_error("param must be a list of texts");
    }
    std::vector<std::string> out;
    for (const auto& item : v) {
        out.push_back(ReadText(item, "param"));
    }
    return out;
}

}  // namespace

// Each of the two steps runs at most once per agent, guarded by its own flag. The key is taken
// from the label first, because DoLocalization replaces the label's text and needs the key in
// place.
void LocalizationAgent::Awake() {
    engine::UIText* label = Label();
    if (useTextContentForKey && !m_IsGetTextKeyOnLabel) {
        m_IsGetTextKeyOnLabel = true;
        // Without a label the textKey from the settings stays, and the flag is already set, so a
        // later Awake does not try again.
        if (label != nullptr) {
            textKey = label->text();
        }
    }
    if (doOnAwake && !m_IsDoneOnAwake) {
        m_IsDoneOnAwake = true;
        DoLocalization();
    }
}

// The component is looked up on the first call and the result is kept, even when none was found; a
// UIText added to the object afterwards is not picked up. Callers must expect null.
engine::UIText* LocalizationAgent::Label() {
    if (!m_IsInit) {
        m_IsInit = true;
        if (gameObject() != nullptr) {
            m_Label = engine::WeakRef<engine::UIText>(gameObject()->GetComponent<engine::UIText>());
        }
    }
    return m_Label.Get();
}

void LocalizationAgent::DoLocalization() {
    if (!textKey.empty()) {
        SetText(prefix, textKey, suffix, param);
    }
}

void LocalizationAgent::SetText(const std::string& newPrefix, const std::string& key,
                                const std::string& newSuffix,
                                const std::vector<std::string>& args) {
    // Copies first: the arguments may be this agent's own fields.
    std::string p = newPrefix;
    std::string k = key;
    std::string s = newSuffix;
    std::vector<std::string> a = args;
    prefix = std::move(p);
    textKey = std::move(k);
    suffix = std::move(s);
    param = std::move(a);

    // The fields are stored by now, so a call that stops here or at the empty text below still
    // changes what DoLocalization will write next.
    engine::UIText* label = Label();
    if (label == nullptr) {
        return;
    }
    std::string text = GetText(textKey);
    if (text.empty()) {
        return;
    }
    if (!prefix.empty()) {
        text = prefix + text;
    }
    if (!suffix.empty()) {
        text += suffix;
    }
    // With prefix "Lv. ", translation "{0}", suffix "/{1}" and param {"3", "10"}, the pattern is
    // "Lv. {0}/{1}" and the label gets "Lv. 3/10". With no arguments the formatter is skipped, so
    // braces in the text stay as written.
    if (!param.empty()) {
        const std::vector<FormatArg> formatArgs(param.begin(), param.end());
        text = FormatList(text, formatArgs);
    }
    // The style goes on last, so nothing it adds is read as part of the format pattern.
    label->SetText(UITextTools::AddStyleSymbol(text, textStyle));
}

std::string LocalizationAgent::GetText(const std::string& key) const {
    return Tintwork::DataHelper::GetLocalizationText(key);
}

const engine::ComponentFields<LocalizationAgent>& LocalizationAgent::Fields() {
    using L = LocalizationAgent;
    using Style = UITextTools::TextStyle;
    // Built on the first call and shared by all agents. The cached label and the one-time flags
    // are not listed, so Clone is not told of them; a new setting must be added here to be
    // readable and copied.
    static const auto fields =
        engine::ComponentFields<L>()
            .Add(
                "textKey", &L::textKey, [](L& l, std::string v) { l.textKey = std::move(v); },
                [](const nlohmann::json& v) { return ReadText(v, "textKey"); })
            .Add("useTextContentForKey", &L::useTextContentForKey,
                 [](L& l, bool on) { l.useTextContentForKey = on; })
            .Add("doOnAwake", &L::doOnAwake, [](L& l, bool on) { l.doOnAwake = on; })
            .Add(
                "textStyle", &L::textStyle, [](L& l, Style s) { l.textStyle = s; },
                [](const nlohmann::json& v) {
                    // The type is tested first, so get<int> runs on integers alone: 2.0 and 7 are
                    // both rejected, 6 passes. The cast below relies on this range.
                    if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 6) {
                        throw std::runtime_error("textStyle must be a whole number 0..6");
                    }
                    return static_cast<Style>(v.get<int>());
                })
            .Add(
                "prefix", &L::prefix, [](L& l, std::string v) { l.prefix = std::move(v); },
                [](const nlohmann::json& v) { return ReadText(v, "prefix"); })
            .Add(
                "suffix", &L::suffix, [](L& l, std::string v) { l.suffix = std::move(v); },
                [](const nlohmann::json& v) { return ReadText(v, "suffix"); })
            .Add(
                "param", &L::param,
                [](L& l, std::vector<std::string> v) { l.param = std::move(v); }, &ReadTexts);
    return fields;
}

engine::Component* LocalizationAgent::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

void LocalizationMethodExtends::SetLocalizationText(engine::UIText* label, const std::string& key,
                                                    const std::vector<std::string>& args) {
    // The empty prefix and suffix overwrite whatever the label's agent held from an earlier call.
    SetLocalizationText(label, {}, key, {}, args);
}

void LocalizationMethodExtends::SetLocalizationText(engine::UIText* label,
                                                    const std::string& prefix,
                                                    const std::string& key,
                                                    const std::string& suffix,
                                                    const std::vector<std::string>& args) {
    if (label == nullptr || label->gameObject() == nullptr) {
        return;
    }
    engine::GameObject* object = label->gameObject();
    LocalizationAgent* agent = object->GetComponent<LocalizationAgent>();
    // An agent added here has doOnAwake off and no style, so the SetText below supplies its first
    // text. An agent already present keeps its textStyle.
    if (agent == nullptr) {
        agent = object->AddComponent<LocalizationAgent>();
    }
    agent->SetText(prefix, key, suffix, args);
}

}  // namespace Game::UI
