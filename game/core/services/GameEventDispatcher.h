#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/services/EventListener.h"
#include "game/core/services/GameEvent.h"

namespace game {

// The text-keyed event bus. Dispatch is synchronous: every listener of the name has run when
// DispatchEvent returns. The listeners of one name all take the same record type; a dispatch
// with another record type reaches none of them. A listener that throws is logged and the
// later listeners still run. Main loop only.
class GameEventDispatcher {
  public:
    GameEventDispatcher() = default;
    ~GameEventDispatcher() = default;
    GameEventDispatcher(const GameEventDispatcher&) = delete;
    GameEventDispatcher& operator=(const GameEventDispatcher&) = delete;

    // Appends the listener to the chain of the name; an empty name does nothing. Adding the
    // same listener twice makes it run twice.
    template <class TEvent>
    void AddEventListener(std::string_view type, EventListener<TEvent> listener);

    // Removes the last occurrence of the listener; a name left without listeners is dropped.
    template <class TEvent>
    void RemoveEventListener(std::string_view type, const EventListener<TEvent>& listener);

    void DispatchEvent(std::string_view type) { Dispatch(GameEvent<>(std::string(type))); }
    template <class T>
    void DispatchEvent(std::string_view type, T data) {
        Dispatch(GameEvent<T>(std::string(type), std::move(data)));
    }
    template <class T, class U>
    void DispatchEvent(std::string_view type, T first, U second) {
        Dispatch(GameEvent<T, U>(std::string(type), std::move(first), std::move(second)));
    }

    // Calls, in order, the listeners of evt.type() that take TEvent. The chain called is the
    // one in place when the dispatch began.
    template <class TEvent>
    void Dispatch(const TEvent& evt);

    void RemoveAllListeners() { eventListeners_.clear(); }
    // Drops every listener; a disposed bus is not used again.
    void Dispose() {
        eventListeners_.clear();
        disposed_ = true;
    }
    bool IsDisposed() const { return disposed_; }
    // Whether any listener is registered under the name.
    bool HasListeners(std::string_view type) const { return eventListeners_.count(type) != 0; }

  private:
    struct ChainBase {
        explicit ChainBase(std::type_index record) : recordType(record) {}
        virtual ~ChainBase() = default;
        std::type_index recordType;
    };
    // Copy on write: a dispatch holds the list it started with while listeners change it.
    template <class TEvent>
    struct Chain : ChainBase {
        Chain() : ChainBase(typeid(TEvent)) {}
        std::shared_ptr<const std::vector<EventListener<TEvent>>> listeners =
            std::make_shared<std::vector<EventListener<TEvent>>>();
    };

    template <class TEvent>
    Chain<TEvent>* FindChain(std::string_view type) const {
        const auto it = eventListeners_.find(type);
        if (it == eventListeners_.end() || it->second->recordType != typeid(TEvent)) return nullptr;
        return static_cast<Chain<TEvent>*>(it->second.get());
    }

    static void ReportFailure(const std::string& type, const char* what) {
        engine::Log::Error("Listener of " + type + " failed: " + what);
    }

    std::map<std::string, std::unique_ptr<ChainBase>, std::less<>> eventListeners_;
    bool disposed_ = false;
};

template <class TEvent>
void GameEventDispatcher::AddEventListener(std::string_view type, EventListener<TEvent> listener) {
    if (type.empty()) return;
    auto it = eventListeners_.find(type);
    if (it == eventListeners_.end()) {
        it = eventListeners_.emplace(std::string(type), std::make_unique<Chain<TEvent>>()).first;
    } else if (it->second->recordType != typeid(TEvent)) {
        engine::Log::Error("Listener of " + std::string(type) +
                           " refused: the event already has listeners of another record type");
        return;
    }
    auto* chain = static_cast<Chain<TEvent>*>(it->second.get());
    auto next = std::make_shared<std::vector<EventListener<TEvent>>>(*chain->listeners);
    next->push_back(std::move(listener));
    chain->listeners = std::move(next);
}

template <class TEvent>
void GameEventDispatcher::RemoveEventListener(std::string_view type,
                                              const EventListener<TEvent>& listener) {
    if (type.empty()) return;
    Chain<TEvent>* chain = FindChain<TEvent>(type);
    if (chain == nullptr) return;
    const auto& current = *chain->listeners;
    for (size_t i = current.size(); i-- > 0;) {
        if (!(current[i] == listener)) continue;
        auto next = std::make_shared<std::vector<EventListener<TEvent>>>(current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        if (next->empty()) {
            eventListeners_.erase(eventListeners_.find(type));
        } else {
            chain->listeners = std::move(next);
        }
        return;
    }
}

template <class TEvent>
void GameEventDispatcher::Dispatch(const TEvent& evt) {
    const Chain<TEvent>* chain = FindChain<TEvent>(evt.type());
    if (chain == nullptr) return;
    const std::shared_ptr<const std::vector<EventListener<TEvent>>> listeners = chain->listeners;
    for (const EventListener<TEvent>& listener : *listeners) {
        try {
            listener(evt);
        } catch (const std::exception& error) {
            ReportFailure(evt.type(), error.what());
        } catch (...) {
            ReportFailure(evt.type(), "unknown exception");
        }
    }
}

// The one event bus of the process, made on first use and never replaced; the race hub hands
// it out as GameController::EventDispatcher(), and every dispatch goes to it.
GameEventDispatcher& ProcessEventBus();

}  // namespace game
