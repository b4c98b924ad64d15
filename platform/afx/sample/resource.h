/*
 * Defines the ids of the sample's frame resources and refresh command.
 */
#pragma once
#define IDR_MAINFRAME   100
#define ID_VIEW_REFRESH 40001
