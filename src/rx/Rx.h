#pragma once

// The whole reactive-streams layer in one include.
#include "rx/FrameScheduler.h"
#include "rx/Observable.h"
#include "rx/ReactiveProperty.h"
#include "rx/ReplaySubject.h"
#include "rx/Sources.h"
#include "rx/Subject.h"
#include "rx/Subscription.h"
#include "rx/Task.h"
#include "rx/Unit.h"
