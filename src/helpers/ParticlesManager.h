#pragma once
// The one display layer of named particle emitters. The level map and the
// running game take it into their trees in turn (it is persistent: a host
// detaches it, never disposes it).
//
// Names: an owner that needs its own emitter takes a name from uniqueName()
// and holds an Emitter, which releases the emitter when the owner goes, so
// two owners never share or outlive one emitter.
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "engine/display/Texture.h"

namespace eng {
class ParticleSystem;
}

class ParticlesManager : public eng::Container {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit ParticlesManager(Token);

    static ParticlesManager& getInstance();
    static eng::Ref<ParticlesManager> instanceRef();

    // An emitter of that name is returned unchanged (the new description and
    // texture are ignored); otherwise one is built, added as a child and kept.
    // Null (with an error line) when the description does not parse.
    eng::Ref<eng::ParticleSystem> add(const std::string& name, const std::string& description,
                                      const eng::Ref<eng::Texture>& texture);
    eng::Ref<eng::ParticleSystem> get(const std::string& name) const;
    // Layer coordinates; duration in seconds, endless by default.
    void start(const std::string& name, double x, double y, double duration = std::numeric_limits<double>::max());
    void stop(const std::string& name, bool clear = false);
    void disposeSystem(const std::string& name);

    std::size_t size() const { return systems_.size(); }
    // prefix + a process-wide counter: never the same twice in a run.
    static std::string uniqueName(const std::string& prefix);

    // An owner's emitter: registered on construction, released with it.
    class Emitter {
    public:
        Emitter() = default;
        Emitter(const std::string& prefix, const std::string& description, const eng::Ref<eng::Texture>& texture);
        ~Emitter() { release(); }
        Emitter(Emitter&& o) noexcept : name_(std::move(o.name_)) { o.name_.clear(); }
        Emitter& operator=(Emitter&& o) noexcept;
        Emitter(const Emitter&) = delete;
        Emitter& operator=(const Emitter&) = delete;

        const std::string& name() const { return name_; }
        eng::Ref<eng::ParticleSystem> system() const;
        void start(double x, double y, double duration = std::numeric_limits<double>::max());
        void stop(bool clear = false);
        void release();

    private:
        std::string name_;
    };

private:
    std::map<std::string, eng::Ref<eng::ParticleSystem>> systems_;
    static inline std::uint64_t counter_ = 0;
};
