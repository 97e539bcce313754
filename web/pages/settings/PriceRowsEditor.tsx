import { memo, useState, type KeyboardEvent } from "react";
import { Check, Pencil, Plus, Trash2, X } from "lucide-react";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { toast } from "@/ui/use-toast";
import {
  addTimeSlot,
  fieldsOf,
  saveEditedRow,
  settledHours,
  settledPersons,
  snappedMinutes,
  typedDigits,
  type RowFields,
} from "./priceRows";
import type { PriceRow } from "./settingsModel";

export interface PriceRowsEditorProps {
  category: string;
  rows: readonly PriceRow[];
  /** Gets the category with the new list, so one stable callback serves every editor. */
  onChange: (category: string, rows: PriceRow[]) => void;
}

interface EditorVariant {
  title: (category: string) => string;
  line: string;
  /** Test-id prefixes: "<card>-<c>", "<row>-<c>-<i>", "input-<input>...", "button-<button>...". */
  card: string;
  row: string;
  input: string;
  button: string;
  units: boolean;
}

const TIER: EditorVariant = {
  title: (category) => `${category} Pricing`,
  line: "Set pricing for different time slots",
  card: "card-pricing",
  row: "row-pricing",
  input: "",
  button: "",
  units: false,
};

const HAPPY_HOUR: EditorVariant = {
  title: (category) => `${category} Happy Hours Pricing`,
  line: "Set happy hours pricing for different time slots",
  card: "card-happy-hours-pricing",
  row: "row-happy-hours-pricing",
  input: "hh-",
  button: "hh-",
  units: true,
};

function RowsEditor({
  variant,
  category,
  rows,
  onChange,
  withPersons,
}: PriceRowsEditorProps & { variant: EditorVariant; withPersons: boolean }) {
  const [editing, setEditing] = useState<{ index: number; fields: RowFields } | null>(null);
  const c = category.toLowerCase();
  const { input, button } = variant;

  const setField = (patch: Partial<RowFields>) =>
    setEditing((open) => (open ? { ...open, fields: { ...open.fields, ...patch } } : open));

  const save = () => {
    if (!editing) return;
    const result = saveEditedRow(rows, editing.index, editing.fields, withPersons);
    if (!result.ok) {
      toast({ title: "Error", description: result.message, variant: "destructive" });
      return;
    }
    onChange(category, result.rows);
    setEditing(null);
  };

  // Enter in any of an open row's fields saves the row, as its Save button does.
  const saveOnEnter = (event: KeyboardEvent<HTMLElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing) return;
    if (!(event.target instanceof HTMLInputElement)) return;
    event.preventDefault();
    save();
  };

  return (
    <Card data-testid={`${variant.card}-${c}`}>
      <CardHeader>
        <CardTitle className="text-lg">{variant.title(category)}</CardTitle>
        <CardDescription>{variant.line}</CardDescription>
      </CardHeader>
      <CardContent className="space-y-2">
        {rows.map((row, index) => {
          const open = editing?.index === index ? editing.fields : null;
          return (
            <div
              // Rows have no identity beyond their position while editing.
              key={index}
              data-testid={`${variant.row}-${c}-${index}`}
              className="flex flex-wrap items-center gap-2 rounded-lg border border-border p-2"
              onKeyDown={open ? saveOnEnter : undefined}
            >
              {open ? (
                <>
                  <Label className="flex items-center gap-1 text-xs">
                    Hours
                    <Input
                      inputMode="numeric"
                      className="h-8 w-16"
                      value={open.hours}
                      data-testid={`input-${input}duration-hours-${c}-${index}`}
                      onChange={(e) => setField({ hours: typedDigits(e.target.value) })}
                      onBlur={(e) => setField({ hours: settledHours(e.target.value) })}
                    />
                    {variant.units ? <span>hr</span> : null}
                  </Label>
                  <Label className="flex items-center gap-1 text-xs">
                    Minutes
                    <Input
                      type="number"
                      step={30}
                      min={0}
                      max={30}
                      className="h-8 w-16"
                      value={open.minutes}
                      data-testid={`input-${input}duration-mins-${c}-${index}`}
                      onChange={(e) => setField({ minutes: typedDigits(e.target.value) })}
                      onBlur={(e) => setField({ minutes: snappedMinutes(e.target.value) })}
                    />
                    {variant.units ? <span>min</span> : null}
                  </Label>
                  {withPersons ? (
                    <Label className="flex items-center gap-1 text-xs">
                      {variant.units ? "+" : "Persons"}
                      <Input
                        type="number"
                        min={1}
                        className="h-8 w-16"
                        value={open.persons}
                        data-testid={`input-${input}person-count-${c}-${index}`}
                        onChange={(e) => setField({ persons: typedDigits(e.target.value) })}
                        onBlur={(e) => setField({ persons: settledPersons(e.target.value) })}
                      />
                      {variant.units ? <span>person</span> : null}
                    </Label>
                  ) : null}
                  <Label className="flex items-center gap-1 text-xs">
                    {variant.units ? "₹" : "Price (₹)"}
                    <Input
                      inputMode="decimal"
                      placeholder="Price"
                      className="h-8 w-24"
                      value={open.price}
                      data-testid={`input-${input}price-${c}-${index}`}
                      onChange={(e) => setField({ price: e.target.value })}
                    />
                  </Label>
                  <Button
                    size="icon"
                    aria-label="Save row"
                    data-testid={`button-${button}save-${index}`}
                    onClick={save}
                  >
                    <Check />
                  </Button>
                  <Button
                    size="icon"
                    variant="outline"
                    aria-label="Cancel edit"
                    data-testid={`button-${button}cancel-${index}`}
                    onClick={() => setEditing(null)}
                  >
                    <X />
                  </Button>
                </>
              ) : (
                <>
                  <span className="flex-1 text-sm">
                    {row.duration}
                    {withPersons ? ` + ${row.personCount || 1} person` : ""}
                  </span>
                  <span
                    className="font-semibold text-primary"
                    data-testid={`text-${button}price-${c}-${index}`}
                  >
                    ₹{row.price}
                  </span>
                  <Button
                    size="icon"
                    variant="ghost"
                    aria-label={`Edit ${row.duration}`}
                    data-testid={`button-${button}edit-${c}-${index}`}
                    onClick={() => setEditing({ index, fields: fieldsOf(row) })}
                  >
                    <Pencil />
                  </Button>
                  {rows.length > 1 ? (
                    <Button
                      size="icon"
                      variant="ghost"
                      aria-label={`Remove ${row.duration}`}
                      data-testid={`button-${button}remove-${c}-${index}`}
                      onClick={() => {
                        setEditing(null);
                        onChange(
                          category,
                          rows.filter((_, i) => i !== index),
                        );
                      }}
                    >
                      <Trash2 />
                    </Button>
                  ) : null}
                </>
              )}
            </div>
          );
        })}
        <Button
          variant="outline"
          className="w-full"
          data-testid={`button-${button}add-slot-${c}`}
          onClick={() => onChange(category, addTimeSlot(rows))}
        >
          <Plus />
          Add Time Slot (+30 mins)
        </Button>
      </CardContent>
    </Card>
  );
}

export const PricingTierEditor = memo(function PricingTierEditor({
  personPricing,
  ...props
}: PriceRowsEditorProps & { personPricing?: boolean }) {
  return (
    <RowsEditor {...props} variant={TIER} withPersons={personPricing ?? props.category === "PS5"} />
  );
});

export const HappyHoursPricingEditor = memo(function HappyHoursPricingEditor(
  props: PriceRowsEditorProps,
) {
  return <RowsEditor {...props} variant={HAPPY_HOUR} withPersons={props.category === "PS5"} />;
});
