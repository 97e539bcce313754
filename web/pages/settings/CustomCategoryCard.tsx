import { useCallback, useMemo } from "react";
import type { DeviceConfig } from "@/data/records";
import { normalizeSeatList } from "@/shared/seatList";
import { DeviceCategoryCard } from "./DeviceCategoryCard";
import { stepCustomQuantity, toggleCustomSeat } from "./settingsWrites";

/** A custom category's card: its count and seats come straight from the loaded row. */
export function CustomCategoryCard({
  row,
  onWrite,
  onDelete,
}: {
  row: DeviceConfig;
  onWrite: (write: () => Promise<void>) => Promise<void>;
  onDelete: (category: string) => void;
}) {
  const seats = useMemo(() => normalizeSeatList(row.category, row.count, row.seats), [row]);
  const onCount = useCallback(
    (n: number) => void onWrite(() => stepCustomQuantity(row.id, n - row.count)),
    [onWrite, row.id, row.count],
  );
  const onSeat = useCallback(
    (name: string) => void onWrite(() => toggleCustomSeat(row.id, name)),
    [onWrite, row.id],
  );
  const remove = useCallback(() => onDelete(row.category), [onDelete, row.category]);
  return (
    <DeviceCategoryCard
      title={row.category}
      description={`Configure ${row.category} devices`}
      count={row.count}
      onCountChange={onCount}
      seats={seats}
      onToggleSeat={onSeat}
      onDelete={remove}
    />
  );
}
