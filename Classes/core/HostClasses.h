#pragma once
// Class paths and signatures both sides of the bridge agree on.
namespace HostClasses {

constexpr const char* kHost = "com/tarvello/quintalooapp/quintalooapp";
constexpr const char* kEngineActivity = "org/trellic/lib/TrellicActivity";
constexpr const char* kReturnsHost = "()Lcom/tarvello/quintalooapp/quintalooapp;";

} // namespace HostClasses
