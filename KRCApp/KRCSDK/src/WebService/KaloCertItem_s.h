#pragma once
// A trusted certificate is the web-service module's record.
#include <webservice/KaloCertItem_s.h>
