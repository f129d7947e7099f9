#pragma once
// The window class registry: each window class names its template here, with one line in the
// source file that defines its hooks (so the line is linked whenever the class is used):
//
//   HUEBERRY_UI_WINDOW(Panel_Setting);   // the path from the table in UIWindowTemplates.h
//
// Windows outside that table (tests, tools) register with their own path:
//   UIWindowRegistry::Register<TestPopup>("UI/Prefabs/_Test/TestPopup");
//
// The path is a template under resources/ ("UI/Prefabs/NewVersion/Panel_Setting" is the file
// resources/UI/Prefabs/NewVersion/Panel_Setting.json). A class that only exists when placed in
// the scene (adopted by UIManager) registers with an empty path. A registration belongs to its
// class alone: a class derived from a window class has no path until it registers its own.
// Registering a class again replaces its entry.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "ui/framework/UIWindowTemplates.h"

namespace Game::UI {

class BaseWindow;

struct UIWindowClass {
    std::type_index type = typeid(void);
    std::string name;
    std::string prefabPath;  // empty: none
    // The instance's component of this class, added when missing.
    std::function<BaseWindow*(engine::GameObject*)> bind;
};

class UIWindowRegistry {
public:
    template <class T>
    static void Register(std::string_view prefabPath) {
        Add(Describe<T>(std::string(prefabPath)));
    }
    static void Add(UIWindowClass entry);
    // The entry of a class, or none when it never registered.
    static const UIWindowClass* Find(std::type_index type);
    static const UIWindowClass* FindByName(std::string_view name);

    // A description of T with the given path (used for classes that did not register).
    template <class T>
    static UIWindowClass Describe(std::string prefabPath) {
        UIWindowClass c;
        c.type = typeid(T);
        c.name = engine::SimpleTypeName<T>();
        c.prefabPath = std::move(prefabPath);
        c.bind = [](engine::GameObject* go) -> BaseWindow* { return go->GetOrAddComponent<T>(); };
        return c;
    }
};

template <class T>
struct UIWindowRegistrar {
    explicit UIWindowRegistrar(std::string_view prefabPath) {
        UIWindowRegistry::Register<T>(prefabPath);
    }
};

// Reading a class's template path.
struct UIAttributeTools {
    // The path the class registered; none for a missing class, an unregistered one or an
    // empty path.
    static std::optional<std::string> GetResourcePathFromAttribute(const std::type_info* type);
};

}  // namespace Game::UI

#define HUEBERRY_UI_WINDOW_CAT2(a, b) a##b
#define HUEBERRY_UI_WINDOW_CAT(a, b) HUEBERRY_UI_WINDOW_CAT2(a, b)
// Registers window class `Class` (a complete type) with its path from the template table.
#define HUEBERRY_UI_WINDOW(Class)                                                                  \
    static const ::Game::UI::UIWindowRegistrar<Class> HUEBERRY_UI_WINDOW_CAT(s_uiWindowRegistrar_, \
                                                                             __LINE__) {           \
        ::Game::UI::UIWindowTemplatePath(#Class)                                                   \
    }
