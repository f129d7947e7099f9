/*
 * Stands in for the phone in tests. The four call forms share one recorder and then look the
 * method name up in the table for their own return type. A test fills the public tables before it
 * runs the code under test and reads the call list afterwards. Nothing is locked, and the list
 * keeps growing until the test clears it.
 */
#pragma once
// A phone host that records every call as "method(arg, arg)" and answers from set tables:
// flags false, numbers 0 and texts empty unless told otherwise. A method named in failWith
// throws that message.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/NativeHost.h"

namespace testing_support {

class RecordingHost final : public SDK::NativeHost {
public:
    void Call(const std::string& method, const SDK::HostArgs& args) override {
        Record(method, args);
    }
    bool CallBool(const std::string& method, const SDK::HostArgs& args) override {
        Record(method, args);
        auto it = flags.find(method);
        // Looks up with find, because operator[] would add an entry for a method the test never
        // set.
        return it != flags.end() && it->second;
    }
    int CallInt(const std::string& method, const SDK::HostArgs& args) override {
        Record(method, args);
        auto it = numbers.find(method);
        return it == numbers.end() ? 0 : it->second;
    }
    std::string CallText(const std::string& method, const SDK::HostArgs& args) override {
        Record(method, args);
        auto it = texts.find(method);
        return it == texts.end() ? std::string() : it->second;
    }

    std::map<std::string, bool> flags;
    std::map<std::string, int> numbers;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> failWith;
    std::vector<std::string> calls;

private:
    // The line is stored before the throw, so a call set to fail is still listed. Method "Show"
    // with the text a and the number 5 gives "Show(a, 5)".
    void Record(const std::string& method, const SDK::HostArgs& args) {
        std::string line = method + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            line += i == 0 ? "" : ", ";
            if (const auto* text = std::get_if<std::string>(&args[i])) {
                line += *text;
            } else {
                line += std::to_string(std::get<int>(args[i]));
            }
        }
        calls.push_back(line + ")");
        auto fail = failWith.find(method);
        if (fail != failWith.end()) {
            throw std::runtime_error(fail->second);
        }
    }
};

}  // namespace testing_support
