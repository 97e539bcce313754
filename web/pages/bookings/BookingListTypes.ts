import type { Booking } from "@/data/records";

/** The commands the dashboard carries out; a command without its callback is not offered. */
export interface BookingListActions {
  onExtend?: (id: string) => void;
  onEnd?: (id: string) => void;
  onDeleteEntry?: (id: string) => void;
  onAddFood?: (id: string) => void;
  onStopTimer?: (id: string) => void;
  onDeleteFood?: (id: string, position: number) => void;
  onExtendMany?: (ids: string[]) => void;
  onEndMany?: (ids: string[]) => void;
  onDeleteMany?: (ids: string[]) => void;
  onStopTimerMany?: (ids: string[]) => void;
}

export interface BookingListProps extends BookingListActions {
  /** The dashboard's page view of the bookings, in its order. */
  bookings: readonly Booking[];
  showDateColumn?: boolean;
  showTypeColumn?: boolean;
  /** The selected booking ids (in the order of selection). */
  selectedBookings?: ReadonlySet<string> | readonly string[];
  onToggleSelection?: (id: string) => void;
}
