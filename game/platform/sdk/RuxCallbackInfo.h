#pragma once

#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/sdk/RuxEventType.h"

namespace game::Rux {

// The handlers of one SDK request, keyed by event: one table per arity (no argument up to four
// arguments), and under each key at most one chain, an ordered list of handlers of one signature.
// A chain of another signature than the one asked for is not found, so a text payload reaches
// only handlers that take a text.
//
// Chains are immutable values: Add and Set store a new chain, and Run works on the chain as it
// was when it started, so a handler that adds or replaces handlers changes later runs only, and a
// Clone shares nothing that later changes could reach.
class CallbackInfo {
  public:
    using Key = EventKey;
    template <typename... A>
    using Handler = std::function<void(const A&...)>;
    template <typename... A>
    using Chain = std::vector<Handler<A...>>;

    CallbackInfo() = default;
    virtual ~CallbackInfo() = default;

    // The chain under the key, or none (also when the key holds a chain of another signature).
    template <typename... A>
    std::optional<Chain<A...>> Get(const Key& key) const {
        const Typed<A...>* chain = Find<A...>(key);
        if (!chain) return std::nullopt;
        return chain->handlers;
    }

    // Stores the handler as the key's whole chain; a null handler leaves an empty entry.
    template <typename... A, typename F>
    void Set(const Key& key, F&& handler) {
        auto chain = std::make_shared<Typed<A...>>();
        Handler<A...> h(std::forward<F>(handler));
        if (h) chain->handlers.push_back(std::move(h));
        TableOf<A...>()[key] = std::move(chain);
    }

    // Appends the handler to the key's chain, creating the chain when absent. A handler of
    // another signature than the key's chain is refused with a logged error.
    template <typename... A, typename F>
    void Add(const Key& key, F&& handler) {
        auto& table = TableOf<A...>();
        auto chain = std::make_shared<Typed<A...>>();
        if (auto it = table.find(key); it != table.end()) {
            auto* existing = dynamic_cast<const Typed<A...>*>(it->second.get());
            if (!existing) {
                LogSignatureClash();
                return;
            }
            chain->handlers = existing->handlers;
        }
        Handler<A...> h(std::forward<F>(handler));
        if (h) chain->handlers.push_back(std::move(h));
        table[key] = std::move(chain);
    }

    // Calls each handler of the key's chain in the order added. A handler that throws is logged
    // and the next one still runs; nothing escapes to the caller.
    template <typename... A>
    void Run(const Key& key, const A&... args) const {
        auto& table = TableOf<A...>();
        auto it = table.find(key);
        if (it == table.end()) return;
        std::shared_ptr<const ChainBase> keep = it->second;
        auto* chain = dynamic_cast<const Typed<A...>*>(keep.get());
        if (!chain) return;
        for (const Handler<A...>& h : chain->handlers) {
            try {
                h(args...);
            } catch (const std::exception& e) {
                LogThrow(e.what());
            } catch (...) {
                LogThrow("unknown exception");
            }
        }
    }

    // A new table with the same keys and chains.
    std::shared_ptr<CallbackInfo> Clone() const;

  private:
    struct ChainBase {
        virtual ~ChainBase() = default;
    };
    template <typename... A>
    struct Typed : ChainBase {
        Chain<A...> handlers;
    };
    using Table = std::map<Key, std::shared_ptr<const ChainBase>>;

    template <typename... A>
    Table& TableOf() const {
        static_assert(sizeof...(A) <= 4, "handlers take at most four arguments");
        return tables_[sizeof...(A)];
    }
    template <typename... A>
    const Typed<A...>* Find(const Key& key) const {
        auto& table = TableOf<A...>();
        auto it = table.find(key);
        return it == table.end() ? nullptr : dynamic_cast<const Typed<A...>*>(it->second.get());
    }
    static void LogThrow(const std::string& what);
    static void LogSignatureClash();

    // callbacks, callbacks1 .. callbacks4, by arity.
    mutable std::array<Table, 5> tables_;
};

}  // namespace game::Rux
