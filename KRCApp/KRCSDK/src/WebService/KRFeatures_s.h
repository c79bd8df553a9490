#pragma once
// The room's features record and hybrid record: records of the web-service module, which fills
// them from the web's payloads.

#include <webservice/KRFeatures_s.h>
