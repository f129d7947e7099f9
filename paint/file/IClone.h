#pragma once
// Generic deep copy: Clone gives a new, independent object of the same value.

#include <memory>

namespace Tintwork {

template <class T>
class IClone {
public:
    virtual ~IClone() = default;
    virtual std::shared_ptr<T> Clone() const = 0;
};

}  // namespace Tintwork
