// What the add-booking dialog hands the dashboard for one seat.

import type { BookingTypeTag } from "@/data/records";
import type { DurationLabel } from "@/shared/durationLabels";

export type BookingMode = "group" | "individual";

export interface AddBookingRequest {
  category: string;
  /** Exactly one seat number. */
  seatNumbers: number[];
  customerName: string;
  whatsappNumber?: string;
  duration: DurationLabel;
  /** This seat's price in whole rupees, as decimal text. */
  price: string;
  personCount: number;
  bookingType: BookingTypeTag[];
  bookingDate?: Date;
  /** "HH:MM-HH:MM", 24-hour. */
  timeSlot?: string;
  bookingMode: BookingMode;
  ownerSeat?: number;
  groupLeadName?: undefined;
  groupLeadPhone?: undefined;
  usePromotionalDiscount: boolean;
  usePromotionalBonus: boolean;
  manualDiscountPercentage?: number;
  /** "H:MM". */
  manualFreeHours?: string;
  groupId?: string;
  groupCode?: string;
}
