import { Label } from "@/ui/label";

/** A 12-hour picker that stores 24-hour "HH:MM"; shows 9:00 AM while empty. */
export function TwelveHourPicker({
  label,
  value,
  onChange,
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
}) {
  const [h24, m] = (value || "09:00").split(":").map(Number) as [number, number];
  const hour12 = h24 % 12 === 0 ? 12 : h24 % 12;
  const pm = h24 >= 12;
  const set = (hour: number, minute: number, isPm: boolean) => {
    const hours = (hour % 12) + (isPm ? 12 : 0);
    onChange(`${String(hours).padStart(2, "0")}:${String(minute).padStart(2, "0")}`);
  };
  const selectClass = "h-9 rounded-md border border-input bg-background px-2 text-sm";
  return (
    <div className="space-y-1">
      <Label>{label}</Label>
      <div className="flex gap-1">
        <select
          aria-label={`${label} hour`}
          className={selectClass}
          value={hour12}
          onChange={(e) => set(Number(e.target.value), m, pm)}
        >
          {Array.from({ length: 12 }, (_, i) => i + 1).map((h) => (
            <option key={h} value={h}>
              {h}
            </option>
          ))}
        </select>
        <select
          aria-label={`${label} minute`}
          className={selectClass}
          value={m}
          onChange={(e) => set(hour12, Number(e.target.value), pm)}
        >
          {Array.from({ length: 60 }, (_, i) => i).map((minute) => (
            <option key={minute} value={minute}>
              {String(minute).padStart(2, "0")}
            </option>
          ))}
        </select>
        <select
          aria-label={`${label} AM or PM`}
          className={selectClass}
          value={pm ? "PM" : "AM"}
          onChange={(e) => set(hour12, m, e.target.value === "PM")}
        >
          <option value="AM">AM</option>
          <option value="PM">PM</option>
        </select>
      </div>
    </div>
  );
}
