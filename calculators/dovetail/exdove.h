/*
 * Declares the external variant of TDovetailForm, which adds just a constructor.
 */
#pragma once
#include "calculators/dovetail/dovetail.h"

class TFormExDove : public TDovetailForm {
public:
    TFormExDove();
};

extern TFormExDove* FormExDove;
