/*
 * Plays the Java side by registering one Stand per class name with JavaBridge. A bridge call lands
 * in a Stand, which adds its class name and forwards to Dispatch or Field of the owner. Scripts
 * and recorded calls therefore sit in one object, keyed by class and member name.
 */
#include "engine/java/FakeJavaSdk.h"

namespace engine {

class FakeJavaSdk::Stand : public JavaClass {
  public:
    Stand(FakeJavaSdk& owner, std::string className)
        : owner_(owner), className_(std::move(className)) {}
    std::optional<std::string> CallStatic(std::string_view method,
                                          const std::vector<JavaArg>& args) override {
        return owner_.Dispatch(className_, method, args);
    }
    std::optional<std::string> GetStatic(std::string_view field) override {
        return owner_.Field(className_, field);
    }

  private:
    FakeJavaSdk& owner_;
    std::string className_;
};

FakeJavaSdk::FakeJavaSdk(std::vector<std::string> classNames) : classNames_(std::move(classNames)) {
    for (const std::string& name : classNames_)
        JavaBridge::RegisterClass(name, std::make_shared<Stand>(*this, name));
}

// The Stands refer to this object, so they must leave the bridge before it dies. Reset also drops
// classes registered by others and messages still queued.
FakeJavaSdk::~FakeJavaSdk() {
    JavaBridge::Reset();
}

void FakeJavaSdk::On(std::string_view className, std::string_view method, Answer answer) {
    answers_[{std::string(className), std::string(method)}] = std::move(answer);
}

void FakeJavaSdk::Returns(std::string_view className, std::string_view method, std::string value) {
    // The lambda returns a copy of its captured value, so the same answer serves repeated calls.
    On(className, method, [value = std::move(value)](const Call&) { return value; });
}

void FakeJavaSdk::Missing(std::string_view className, std::string_view method) {
    // Dispatch checks this mark before the answers, so it wins over a scripted answer whichever
    // was set first.
    missing_[{std::string(className), std::string(method)}] = true;
}

void FakeJavaSdk::SetStaticField(std::string_view className, std::string_view field,
                                 std::optional<std::string> value) {
    // A stored nullopt is a field that exists and holds null; a field never set makes Field throw.
    fields_[{std::string(className), std::string(field)}] = std::move(value);
}

std::vector<FakeJavaSdk::Call> FakeJavaSdk::CallsTo(std::string_view className,
                                                    std::string_view method) const {
    std::vector<Call> out;
    for (const Call& c : calls_) {
        if (c.className == className && c.method == method) out.push_back(c);
    }
    return out;
}

std::optional<std::string> FakeJavaSdk::Dispatch(const std::string& className,
                                                 std::string_view method,
                                                 const std::vector<JavaArg>& args) {
    MemberKey key{className, std::string(method)};
    // Thrown before the call is recorded, so CallsTo does not show it. JavaBridge catches it and
    // reports Failed.
    if (missing_.count(key)) throw JavaException("no method " + className + "." + key.second);
    calls_.push_back({className, key.second, args});
    auto it = answers_.find(key);
    if (it == answers_.end()) return std::nullopt;
    // Copies: the answer may call across the bridge again or script further answers.
    Answer answer = it->second;
    // A nested call appends to calls_, which may reallocate and leave a reference into it
    // dangling.
    Call call = calls_.back();
    return answer(call);
}

std::optional<std::string> FakeJavaSdk::Field(const std::string& className,
                                              std::string_view field) {
    auto it = fields_.find({className, std::string(field)});
    if (it == fields_.end())
        throw JavaException("no field " + className + "." + std::string(field));
    return it->second;
}

}  // namespace engine
