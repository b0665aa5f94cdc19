/*
 * Keeps one hand-over record for the whole program, built on first use.
 */
#include "core/HandOver.h"

HandOver& HandOver::current()
{
    // A function-local static, so all callers share one instance.
    static HandOver handOver;
    return handOver;
}
