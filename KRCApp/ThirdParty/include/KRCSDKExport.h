#pragma once
// Marks what the shared KRCSdk exports; everything else stays hidden.

#define KRCSDK_API __attribute__((visibility("default")))
