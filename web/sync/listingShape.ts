// What the directory is sent for the café: the listing snapshot's shape.

import type { Facility, FoodItem, GalleryImage, Game } from "@/data/records";

export type ListingSeatStatus = "in_use" | "available";

export interface ListingBookingSlot {
  startTime: string | null;
  endTime: string | null;
  status: string;
}

export interface ListingSeat {
  id: string;
  name: string;
  status: ListingSeatStatus;
  available: boolean;
  startTime: string | null;
  endTime: string | null;
  bookingsToday: ListingBookingSlot[];
  bookingsUpcoming: ListingBookingSlot[];
  customerName?: string | null;
  whatsappNumber?: string | null;
}

export interface ListingSeatGroup {
  category: string;
  total: number;
  occupied: number;
  available: number;
  seats: ListingSeat[];
}

export interface ListingDeviceSeat {
  id: string;
  name: string;
  seatName?: unknown;
  status?: unknown;
  available?: unknown;
  startTime?: unknown;
  endTime?: unknown;
  enabled: unknown;
}

export interface ListingDevice {
  id: string;
  category: string;
  count: number;
  specifications: Record<string, unknown>;
  seats: ListingDeviceSeat[];
}

export interface ListingPriceRow {
  category: string;
  duration: string;
  price: string;
  personCount: number;
  websiteVisible: boolean;
}

export interface ListingHappyHourWindow {
  category: string;
  startTime: string;
  endTime: string;
  enabled: number;
}

export interface ListingCafe {
  id: string;
  name: string;
  tagline: string;
  description: string;
  city: string;
  state: string;
  pincode: string;
  address: string;
  googleMapsLink: string;
  phone: string;
  whatsappNumber: string;
  hours: string;
  startingPrice: string;
  categories: string[];
  gallery: GalleryImage[];
  amenities: Facility[];
  foodItems: FoodItem[];
  games: Game[];
}

export interface ListingSnapshot {
  slug: string;
  capturedAt: string;
  cafe: ListingCafe;
  availability: ListingSeatGroup[];
  configurations: {
    devices: ListingDevice[];
    pricing: ListingPriceRow[];
    happyHours: ListingHappyHourWindow[];
    happyHoursPricing: ListingPriceRow[];
    foodItems: FoodItem[];
    games: Game[];
  };
}
