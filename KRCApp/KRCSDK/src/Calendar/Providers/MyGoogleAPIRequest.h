#pragma once
// A request of the web-service module's own Google calendar requests (webservice/CalendarAPIRequests.h)
// bound to a completion member of the Google accessor (see BoundModuleRequest.h).

#include <webservice/CalendarAPIRequests.h>

#include "Calendar/Providers/BoundModuleRequest.h"

namespace kalo_calendarapp {

class GoogleApiAccessor;

template <class R> using MyGoogleAPIRequest = BoundModuleRequest<GoogleApiAccessor, R>;

using MyGoogleAPIUpdateEventRequest = MyGoogleAPIRequest<TX_webservice::GoogleAPIUpdateEventRequest>;
using MyGoogleAPIMoveEventRequest = MyGoogleAPIRequest<TX_webservice::GoogleAPIMoveEventRequest>;
using MyGoogleAPIBatchPatchEventsRequest = MyGoogleAPIRequest<TX_webservice::GoogleAPIBatchPatchEventsRequest>;

} // namespace kalo_calendarapp
