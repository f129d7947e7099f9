#pragma once
// A phone host reached by method name: the Android activity's methods, or the iOS host's
// exported entry points. Arguments are texts and integers in the order the method takes them.
// The binding to the real host lives in the phone shell; tests use a recording stand-in.
// A call may throw when the host itself fails.

#include <string>
#include <variant>
#include <vector>

namespace SDK {

using HostArg = std::variant<std::string, int>;
using HostArgs = std::vector<HostArg>;

class NativeHost {
public:
    virtual ~NativeHost() = default;
    virtual void Call(const std::string& method, const HostArgs& args) = 0;
    virtual bool CallBool(const std::string& method, const HostArgs& args) = 0;
    virtual int CallInt(const std::string& method, const HostArgs& args) = 0;
    virtual std::string CallText(const std::string& method, const HostArgs& args) = 0;
};

}  // namespace SDK
