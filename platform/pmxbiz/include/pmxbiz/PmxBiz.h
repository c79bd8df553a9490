#pragma once
// Initialisation of the in-house utilities and the product's version.

#include <string>

namespace pmxbiz {

// Idempotent; counts calls so that the last Terminate() releases what the first Init() set up.
void Init();
void Terminate();
bool IsInitialized();

// The product version as set by the build ("1.0.0").
std::string GetProductVersion();

} // namespace pmxbiz
