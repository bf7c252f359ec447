#include "platform/events.h"

#include <QCoreApplication>

namespace mvt {

void doEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace mvt
