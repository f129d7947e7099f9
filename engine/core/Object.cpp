/*
 * Gives each object its id and life token, and turns type names into readable text.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object()
    : m_instanceId(g_nextInstanceId.fetch_add(1)), m_life(std::make_shared<LifeToken>()) {}

// Weak handles share this token, so they read as none after the memory is gone.
Object::~Object() { m_life->alive = false; }

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // Drop template arguments before looking for the last namespace separator.
    std::string base = full.substr(0, full.find('<'));
    size_t sep = base.rfind("::");
    // Cut from the full name, so template arguments stay: "engine::Box<game::Foo>" gives
    // "Box<game::Foo>".
    std::string simple = sep == std::string::npos ? full : full.substr(sep + 2);
    return simple;
}

}  // namespace engine
