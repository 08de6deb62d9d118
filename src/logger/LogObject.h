#pragma once
// The optional object of a log call, usually the caller itself: only its class
// name is kept, which prefixes the line as "[ClassName] ".
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

class LogObject {
public:
    LogObject() = default;
    LogObject(std::nullptr_t) {}
    template <class T>
    LogObject(const T* obj) {
        if (obj) set(typeid(*obj));
    }
    template <class T>
    LogObject(const std::shared_ptr<T>& obj) : LogObject(obj.get()) {}

    // A class name given outright (scripts and tests).
    static LogObject named(std::string className);

    bool present() const { return present_; }
    const std::string& className() const { return name_; }

private:
    void set(const std::type_info& type);

    bool present_ = false;
    std::string name_;
};
