#pragma once
// The configuration dialog: its controls, data exchange, validators and navigation views.
