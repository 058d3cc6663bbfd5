#pragma once
// Singleton<T>: the base of a persistent behaviour that exists once per app run. Each T has its
// own static Instance.
//
// Recipe:
//   class AppOpenAdLauncher : public Singleton<AppOpenAdLauncher> {
//       void onCreate() override { Singleton::onCreate(); ... }   // the creation step, extended
//   };
//
// The creation step: when an Instance is already registered and is not this behaviour, this
// behaviour is destroyed (its scene object and the object's other components stay) and the step
// ends; otherwise this becomes the Instance and its object's whole tree is kept across scene
// loads. isDuplicate() tells a derived step which way it went.
//
// Limits: the Instance is a weak handle: it tests absent once its behaviour is destroyed, and a
// later T then takes its place.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

template <class T>
class Singleton : public qb::Behaviour {
public:
    static inline qb::Handle<T> Instance;

    void onCreate() override {
        if (auto* first = Instance.get(); first && first != static_cast<T*>(this)) {
            duplicate_ = true;
            qb::engine().destroy(*this);
            return;
        }
        Instance = static_cast<T*>(this);
        qb::engine().keepAcrossLoads(gameObject());
    }

protected:
    bool isDuplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};
