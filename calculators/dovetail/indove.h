/*
 * Declares the internal variant of TDovetailForm, which adds just a constructor.
 */
#pragma once
#include "calculators/dovetail/dovetail.h"

class TFormInDove : public TDovetailForm {
public:
    TFormInDove();
};

extern TFormInDove* FormInDove;
