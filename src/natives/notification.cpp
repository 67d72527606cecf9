#include "natives/notification.h"

#include "natives/natives.h"

void showNotification(const char* text) {
    beginNotificationText("STRING");
    addTextComponentString(text);
    drawNotification(false, false);
}
