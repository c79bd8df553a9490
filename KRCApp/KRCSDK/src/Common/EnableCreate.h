#pragma once
// Factory mix-in: a class T deriving from EnableCreate<T> takes the pass key Private as its first
// constructor argument, so only Create() can build it. Create() makes the object shared (one
// allocation for object and control block), then calls its virtual Initialize().

#include <memory>
#include <utility>

namespace KRC {

template <typename T> class EnableCreate {
public:
    class Private {
        friend class EnableCreate<T>;
        Private() = default;
    };

    template <typename... Args> static std::shared_ptr<T> Create(Args &&...args) {
        std::shared_ptr<T> object = std::make_shared<T>(Private(), std::forward<Args>(args)...);
        static_cast<EnableCreate<T> *>(object.get())->Initialize();
        return object;
    }

    virtual void Initialize() {}

protected:
    ~EnableCreate() = default;
};

} // namespace KRC
