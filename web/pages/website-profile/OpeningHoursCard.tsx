// The opening-hours schedule, with presets for common hours.

import { scheduleFromRanges } from "@/pages/settings/openingHours";
import { WeeklyScheduleEditor } from "@/pages/settings/WeeklyScheduleEditor";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardFooter, CardHeader, CardTitle } from "@/ui/card";
import { Label } from "@/ui/label";
import { HOURS_PRESETS } from "./profileCatalog";
import type { ProfileCardProps } from "./profileCardProps";

export function OpeningHoursCard({
  form,
  isAdmin,
  update,
}: Pick<ProfileCardProps, "form" | "isAdmin" | "update">) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>Opening Hours Schedule</CardTitle>
        <CardDescription>
          Configure when your cafe is open. This shows on the cafe page and Google Maps card.
        </CardDescription>
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="space-y-1">
          <Label>Fast Select Hours</Label>
          <div className="flex flex-wrap gap-2">
            {HOURS_PRESETS.map((preset) => (
              <Button
                key={preset.label}
                size="sm"
                variant="outline"
                disabled={!isAdmin}
                onClick={() =>
                  update({ openingHours: scheduleFromRanges(preset.weekdays, preset.weekend) })
                }
              >
                {preset.label}
              </Button>
            ))}
          </div>
        </div>
        <WeeklyScheduleEditor
          groups={form.openingHours}
          onChange={(groups) => update({ openingHours: groups })}
          disabled={!isAdmin}
          variant="profile"
        />
      </CardContent>
      <CardFooter className="text-xs text-muted-foreground">
        Opening-hours changes are saved automatically.
      </CardFooter>
    </Card>
  );
}
