/*
 * Hands event names to the analytics service, keeping that dependency out of the template header.
 */
#include "analytics/EventSender.h"

#include "platform/analytics_service/AnalyticsService.h"

void event_sender::Record(std::string_view name) {
    analytics_service::AnalyticsService::Instance().RecordEvent(name);
}
