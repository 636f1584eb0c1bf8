/*
 * Gives the one notifier, built on first use and kept until exit.
 */
#include "session/TBildirim.h"

TBildirim &TBildirim::ornek()
{
    static TBildirim b;
    return b;
}
